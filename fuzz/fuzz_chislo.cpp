// Fuzz target of the keyboard input: arbitrary bytes as standard input, read as real
// answers (chislo, parse_real) and as menu answers (chislointeger).
//
// Checks, besides the sanitizers:
// - chislo consumes exactly one line per call, writes nothing, returns what
//   parse_real gives for that line, and the end of input ends it with InputEnded;
// - a line whose first 10 characters hold a plain number (sign, digits, one point,
//   exponent with E or D) gives that number rounded to 32 bits, as strtof reads it;
//   a first item that is no number gives a NaN, which every question refuses;
// - chislointeger returns only for a line whose first item is a whole number, and
//   returns its value; an empty or blank line is skipped silently; any other line
//   brings the retry message exactly once.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/console.h"
#include "app/deliverable.h"
#include "app/fatal.h"
#include "app/sub.h"
#include "app/texts.h"

namespace {

[[noreturn]] void fault(const std::string& what, std::string_view line) {
    std::string shown;
    for (unsigned char c : line) {
        char hex[8];
        if (c >= 32 && c < 127 && c != '\\') shown += static_cast<char>(c);
        else std::snprintf(hex, sizeof hex, "\\x%02x", c), shown += hex;
    }
    std::fprintf(stderr, "FAULT: %s for the line \"%s\"\n", what.c_str(), shown.c_str());
    std::abort();
}

// The lines as std::getline gives them, each without the CR of a CR LF.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool same(float a, float b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    std::uint32_t x, y;
    std::memcpy(&x, &a, 4);
    std::memcpy(&y, &b, 4);
    return x == y;
}

bool digit(char c) { return c >= '0' && c <= '9'; }
bool blank(char c) { return c == ' ' || c == '\t'; }
bool ends(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '/'; }

// A plain number: [+-] digits [. digits] or [+-] . digits, then [EeDd [+-] digits].
bool plain_number(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < s.size() && digit(s[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    return i == s.size();
}

bool names_non_finite(std::string_view s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    std::string low;
    for (char c : s) low += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return low == "inf" || low == "infinity" || low == "nan";
}

// What parse_real must give for a line, when the rule settles it.
void check_real(const std::string& line) {
    const float got = parse_real(line);
    std::string text = line.substr(0, 10);
    text.resize(10, ' ');
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
    std::size_t i = 0;
    while (i < text.size() && blank(text[i])) ++i;
    std::size_t j = i;
    while (j < text.size() && !ends(text[j])) ++j;
    const std::string item = text.substr(i, j - i);
    if (item.empty()) {
        if (!std::isnan(got)) fault("no item but a value", line);
        return;
    }
    if (plain_number(item)) {
        std::string c = item;
        for (char& ch : c) if (ch == 'd' || ch == 'D') ch = 'e';
        const float want = std::strtof(c.c_str(), nullptr);
        if (!same(got, want)) {
            char msg[120];
            std::snprintf(msg, sizeof msg, "parse_real gives %.9g (want %.9g)", got, want);
            fault(msg, line);
        }
        return;
    }
    if (names_non_finite(item)) return;
    if (!std::isnan(got)) fault("an item that is no number gives a number", line);
}

enum class Whole { number, silent, retry, either };

// What chislointeger must do with one line; `value` for a number.
Whole expected_whole(const std::string& line, long long& value) {
    std::size_t i = 0;
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size()) return Whole::silent;
    std::size_t j = i;
    while (j < line.size() && !ends(line[j])) ++j;
    const std::string item = line.substr(i, j - i);
    if (item.empty()) return Whole::retry;  // a comma, semicolon or slash first
    std::size_t k = item[0] == '+' || item[0] == '-' ? 1 : 0;
    if (k == item.size()) return Whole::retry;
    for (std::size_t m = k; m < item.size(); ++m)
        if (!digit(item[m])) return Whole::retry;
    const std::size_t first = item.find_first_not_of('0', k);
    if (first != std::string::npos && item.size() - first > 12) return Whole::either;
    value = std::strtoll(item.c_str(), nullptr, 10);
    if (value > 2147483647LL || value < -2147483648LL) return Whole::either;
    return Whole::number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = lines_of(text);
    const std::string retry = " " + std::string(utf8(T::bad_symbol)) + "\n";

    // Real answers over the whole input: one line per call.
    {
        std::istringstream in(text);
        std::ostringstream out, err;
        Console console(in, out, err, parvelo_linux);
        std::size_t n = 0;
        try {
            while (true) {
                const float v = chislo(console);
                if (n >= lines.size()) fault("chislo returned after the last line", "");
                if (!same(v, parse_real(lines[n]))) fault("chislo and parse_real differ", lines[n]);
                ++n;
            }
        } catch (const InputEnded&) {
        }
        if (n != lines.size()) fault("chislo ended before the last line", "");
        if (!out.str().empty() || !err.str().empty()) fault("chislo wrote output", "");
    }
    for (const std::string& line : lines) check_real(line);

    // Menu answers, line by line and over the whole input.
    std::vector<long long> values;
    bool settled = true;
    std::size_t retries = 0;
    static std::istringstream in;
    static std::ostringstream out, err;
    static Console console(in, out, err, parvelo_linux);
    for (const std::string& line : lines) {
        long long value = 0;
        const Whole want = expected_whole(line, value);
        // CR LF, so that a CR of the line itself is kept as the console strips one
        in.clear();
        in.str(line + "\r\n");
        out.str("");
        bool returned = false;
        int got = 0;
        try {
            got = chislointeger(console);
            returned = true;
        } catch (const InputEnded&) {
        }
        switch (want) {
            case Whole::number:
                if (!returned || got != value || !out.str().empty()) fault("a whole number not returned as such", line);
                values.push_back(value);
                break;
            case Whole::silent:
                if (returned || !out.str().empty()) fault("a blank line not skipped silently", line);
                break;
            case Whole::retry:
                if (returned || out.str() != retry) fault("a line that is no whole number not retried once", line);
                ++retries;
                break;
            case Whole::either:
                settled = false;
                if (returned) values.push_back(got);
                break;
        }
    }
    {
        std::istringstream in(text);
        std::ostringstream out, err;
        Console console(in, out, err, parvelo_linux);
        std::vector<long long> got;
        try {
            while (got.size() <= lines.size()) got.push_back(chislointeger(console));
        } catch (const InputEnded&) {
        }
        if (got != values) fault("chislointeger over the whole input differs from line by line", "");
        if (settled) {
            std::string want;
            for (std::size_t r = 0; r < retries; ++r) want += retry;
            if (out.str() != want) fault("retry messages over the whole input differ", "");
        }
    }
    return 0;
}
