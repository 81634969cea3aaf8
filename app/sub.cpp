// Keyboard input of numbers (chislo, chislointeger) and the stride of the data files
// (findeshag).

#include "app/sub.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>

#include "app/fatal.h"

namespace {

constexpr std::size_t real_columns = 10;   // the characters of a real answer that count

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }
// The characters that end an item of free-format input.
bool ends_item(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '/'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The first item of a text: blanks and TABs before it skipped, ended by a blank, TAB,
// comma, semicolon or slash, or by the end of the text. Empty when the text holds
// nothing but blanks or when its first character after them ends an item at once.
// first_char reports what stands where the item begins (0 at the end of the text).
std::string_view first_item(std::string_view text, char& first_char) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    first_char = i < text.size() ? text[i] : '\0';
    std::size_t j = i;
    while (j < text.size() && !ends_item(text[j])) ++j;
    return text.substr(i, j - i);
}

// One real number: optional sign, digits with at most one point (at least one
// digit), optional exponent (E or D in either case, optional sign, digits); or
// "inf", "infinity", "nan" in either case, with an optional sign. Anything else in
// the item, such as digits followed by letters, reads as no number: a NaN.
float read_real_item(std::string_view item) {
    const float not_a_number = std::numeric_limits<float>::quiet_NaN();
    std::size_t i = 0;
    bool negative = false;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
        negative = item[i] == '-';
        ++i;
    }
    const std::string_view rest = item.substr(i);
    if (equals_ignoring_case(rest, "inf") || equals_ignoring_case(rest, "infinity")) {
        const float inf = std::numeric_limits<float>::infinity();
        return negative ? -inf : inf;
    }
    if (equals_ignoring_case(rest, "nan")) return not_a_number;

    // The number rewritten in the form that std::from_chars takes: no plus sign,
    // the exponent letter as e.
    std::string clean;
    if (negative) clean += '-';
    std::size_t integer_digits = 0;
    std::size_t first_nonzero = std::string::npos;   // among all mantissa digits
    std::size_t mantissa_digits = 0;
    while (i < item.size() && is_digit(item[i])) {
        if (item[i] != '0' && first_nonzero == std::string::npos) first_nonzero = mantissa_digits;
        clean += item[i++];
        ++integer_digits;
        ++mantissa_digits;
    }
    if (i < item.size() && item[i] == '.') {
        clean += item[i++];
        while (i < item.size() && is_digit(item[i])) {
            if (item[i] != '0' && first_nonzero == std::string::npos) first_nonzero = mantissa_digits;
            clean += item[i++];
            ++mantissa_digits;
        }
    }
    if (mantissa_digits == 0) return not_a_number;   // a lone sign or point, a letter

    long long exponent = 0;
    if (i < item.size()) {
        const char letter = lower(item[i]);
        if (letter != 'e' && letter != 'd') return not_a_number;
        ++i;
        clean += 'e';
        bool exponent_negative = false;
        if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
            exponent_negative = item[i] == '-';
            clean += item[i++];
        }
        std::size_t exponent_digits = 0;
        while (i < item.size() && is_digit(item[i])) {
            exponent = exponent * 10 + (item[i] - '0');   // at most 9 digits: no overflow
            clean += item[i++];
            ++exponent_digits;
        }
        if (exponent_digits == 0 || i != item.size()) return not_a_number;
        if (exponent_negative) exponent = -exponent;
    }

    float value = 0.0f;
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (r.ec == std::errc::result_out_of_range && first_nonzero != std::string::npos) {
        // Beyond the 32-bit range: an infinity when the number is large, a zero of
        // its sign when it is too small even for the smallest subnormal value. The
        // decimal order of the first nonzero digit tells which.
        const long long order =
            exponent + static_cast<long long>(integer_digits) - 1 - static_cast<long long>(first_nonzero);
        const float limit = order > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
        return negative ? -limit : limit;
    }
    if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) return not_a_number;
    return value;
}

}  // namespace

float parse_real(std::string_view line) {
    // The first 10 characters, filled up with blanks.
    std::string text(line.substr(0, real_columns));
    text.resize(real_columns, ' ');
    // The first comma is the decimal point; a second one ends the number.
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';

    char first_char = '\0';
    const std::string_view item = first_item(text, first_char);
    // An all-blank text, or a first item that is a slash, semicolon or comma, holds no
    // value.
    if (item.empty()) return std::numeric_limits<float>::quiet_NaN();
    return read_real_item(item);
}

WholeAnswer parse_whole(std::string_view line) {
    char first_char = '\0';
    const std::string_view item = first_item(line, first_char);
    if (item.empty()) {
        return {first_char == '\0' ? WholeAnswer::Kind::no_item : WholeAnswer::Kind::bad_item, 0};
    }
    std::size_t i = 0;
    if (item[0] == '+' || item[0] == '-') i = 1;   // std::from_chars takes no plus sign
    if (i == item.size()) return {WholeAnswer::Kind::bad_item, 0};
    for (std::size_t k = i; k < item.size(); ++k) {
        if (!is_digit(item[k])) return {WholeAnswer::Kind::bad_item, 0};
    }
    const std::size_t start = item[0] == '+' ? 1 : 0;
    int value = 0;
    const auto r = std::from_chars(item.data() + start, item.data() + item.size(), value);
    if (r.ec != std::errc() || r.ptr != item.data() + item.size()) {
        return {WholeAnswer::Kind::bad_item, 0};   // beyond the 32-bit range
    }
    return {WholeAnswer::Kind::number, value};
}

float chislo(Console& console) {
    std::string line;
    if (!console.read_line(line)) throw InputEnded{};
    return parse_real(line);
}

int chislointeger(Console& console) {
    std::string line;
    while (true) {
        if (!console.read_line(line)) throw InputEnded{};
        const WholeAnswer answer = parse_whole(line);
        switch (answer.kind) {
        case WholeAnswer::Kind::number:
            return answer.value;
        case WholeAnswer::Kind::no_item:
            break;   // an empty or blank line: read on, with nothing written
        case WholeAnswer::Kind::bad_item:
            console.plain_line(T::bad_symbol);
            break;
        }
    }
}

int findeshag(const float& x) {
    // Each boundary belongs to the band above it. A NaN passes none of the tests and
    // takes the stride of the lowest band.
    if (x >= 70.0f) return 11;
    if (x >= 40.0f) return 9;
    if (x >= 20.0f) return 7;
    return 5;
}
