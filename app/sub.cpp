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
std::string_view first_item(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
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

// The menu rule over a line read one character at a time: blanks and TABs skipped,
// then the first item, an optional sign and digits, ended by a blank, TAB, comma,
// semicolon, slash or the end of the line. The answer is settled as soon as the item
// ends or shows a character that no whole number holds, so the rest of the line is
// never needed. Only the magnitude is kept, and it stops growing once it is beyond
// the 32-bit range, so a line of any length takes the same memory.
class WholeScanner final : public LineReader {
public:
    // The next character of the line; false once the answer is settled.
    bool step(char c) {
        switch (state_) {
        case State::blanks:
            if (is_blank(c)) return true;
            if (c == '+' || c == '-') {
                negative_ = c == '-';
                state_ = State::sign;
                return true;
            }
            if (is_digit(c)) return digit(c);
            return settle(WholeAnswer::Kind::bad_item);   // a comma, semicolon, slash or letter first
        case State::sign:
        case State::digits:
            if (is_digit(c)) return digit(c);
            if (ends_item(c)) return finish_item();
            return settle(WholeAnswer::Kind::bad_item);   // a point, a letter, a second sign
        case State::settled:
            break;
        }
        return false;
    }

    bool take(std::string_view piece) override {
        for (const char c : piece) {
            if (!step(c)) return false;
        }
        return true;
    }

    // The answer once the line has ended or the answer is settled.
    WholeAnswer answer() {
        switch (state_) {
        case State::blanks:
            return {WholeAnswer::Kind::no_item, 0};   // an empty or blank line
        case State::sign:
        case State::digits:
            finish_item();   // the item ends with the line
            break;
        case State::settled:
            break;
        }
        return answer_;
    }

private:
    enum class State { blanks, sign, digits, settled };

    // The largest magnitude of a 32-bit whole number: that of its most negative value.
    static constexpr long long magnitude_limit = 2147483648LL;

    bool digit(char c) {
        state_ = State::digits;
        magnitude_ = magnitude_ * 10 + (c - '0');   // leading zeros keep it 0
        if (magnitude_ > magnitude_limit) return settle(WholeAnswer::Kind::bad_item);
        return true;
    }

    bool finish_item() {
        if (state_ == State::sign) return settle(WholeAnswer::Kind::bad_item);   // a lone sign
        if (!negative_ && magnitude_ == magnitude_limit) return settle(WholeAnswer::Kind::bad_item);
        const long long value = negative_ ? -magnitude_ : magnitude_;
        answer_ = {WholeAnswer::Kind::number, static_cast<int>(value)};
        state_ = State::settled;
        return false;
    }

    bool settle(WholeAnswer::Kind kind) {
        answer_ = {kind, 0};
        state_ = State::settled;
        return false;
    }

    State state_ = State::blanks;
    bool negative_ = false;
    long long magnitude_ = 0;
    WholeAnswer answer_{WholeAnswer::Kind::no_item, 0};
};

// The characters of a real answer that count: the first 10 of the line, kept; the
// rest of the line is not wanted.
class FirstColumns final : public LineReader {
public:
    bool take(std::string_view piece) override {
        const std::size_t room = real_columns - size_;
        const std::size_t n = piece.size() < room ? piece.size() : room;
        for (std::size_t i = 0; i < n; ++i) text_[size_ + i] = piece[i];
        size_ += n;
        return size_ < real_columns;
    }
    std::string_view text() const { return std::string_view(text_, size_); }

private:
    char text_[real_columns] = {};
    std::size_t size_ = 0;
};

}  // namespace

float parse_real(std::string_view line) {
    // The first 10 characters, filled up with blanks.
    std::string text(line.substr(0, real_columns));
    text.resize(real_columns, ' ');
    // The first comma is the decimal point; a second one ends the number.
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';

    const std::string_view item = first_item(text);
    // An all-blank text, or a first item that is a slash, semicolon or comma, holds no
    // value.
    if (item.empty()) return std::numeric_limits<float>::quiet_NaN();
    return read_real_item(item);
}

WholeAnswer parse_whole(std::string_view line) {
    WholeScanner scanner;
    scanner.take(line);
    return scanner.answer();
}

float chislo(Console& console) {
    FirstColumns first;
    if (!console.read_line(first)) throw InputEnded{};
    return parse_real(first.text());
}

int chislointeger(Console& console) {
    while (true) {
        WholeScanner scanner;
        if (!console.read_line(scanner)) throw InputEnded{};
        const WholeAnswer answer = scanner.answer();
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
