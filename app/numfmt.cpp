// The two number layouts. Both round correctly from the exact 32-bit value; the
// digits come from std::to_chars, which is exact and breaks ties to the even digit
// in every C++ runtime the program is built with, unlike printf-style formatting,
// or, for the fixed form of a data-file number, from exact integer arithmetic that
// gives the same digits.

#include "app/numfmt.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// s right-justified in a field of the given width (s itself when it is wider).
std::string right_justified(std::string_view s, std::size_t width) {
    std::string field;
    if (s.size() < width) field.assign(width - s.size(), ' ');
    field += s;
    return field;
}

// "Infinity", "-Infinity" or "NaN" for a value that is not finite.
std::string_view non_finite_text(float x) {
    if (std::isnan(x)) return "NaN";
    return std::signbit(x) ? "-Infinity" : "Infinity";
}

constexpr std::size_t free_width = 16;      // columns of one data-file number
constexpr std::size_t fixed_columns = 12;   // fixed form: 12 columns, then 4 blanks

}  // namespace

std::string fixed_field(float x, int width) {
    const auto w = static_cast<std::size_t>(width);
    std::string_view text;
    char buffer[64];
    if (!std::isfinite(x)) {
        text = non_finite_text(x);
    } else {
        // A float below 2^128 has at most 39 integer digits: with the sign, the point
        // and 3 decimals the buffer always holds it.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 3);
        text = std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
    }
    if (text.size() > w) return std::string(w, '*');
    return right_justified(text, w);
}

namespace {

// text (at most `width` characters) right-justified in the `width` columns at out.
void place_right(char* out, std::size_t width, std::string_view text) {
    const std::size_t blanks = width - text.size();
    std::memset(out, ' ', blanks);
    std::memcpy(out + blanks, text.data(), text.size());
}

// The nine significant digits of x, correctly rounded (ties to even), and its
// decimal exponent, from std::to_chars: d.dddddddde±xx.
void nine_digits_by_library(float x, char (&digits)[9], int& exponent) {
    char sci[32];
    const auto r = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, 8);
    const char* const end = r.ptr;
    const char* const mantissa = sci[0] == '-' ? sci + 1 : sci;
    digits[0] = mantissa[0];
    std::memcpy(digits + 1, mantissa + 2, 8);
    const char* const e_pos = mantissa + 10;
    exponent = 0;
    for (const char* p = e_pos + 2; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    if (e_pos[1] == '-') exponent = -exponent;
}

// The same for a magnitude of the fixed form, 0.1 <= magnitude < 1e9, in integer
// arithmetic, which is exact there and much faster: magnitude = m 2^e with a 24-bit
// m, so that magnitude 10^(8 - k) for the decimal exponent k (-1 to 8) is
// m 10^(8 - k) 2^e, with m 10^(8 - k) below 2^54 and e from -27 to 6. A shift
// right by -e with the remainder rounds it to nine digits; a value that rounds up to
// 10^9 becomes 10^8 with the next exponent.
void nine_digits_of_fixed_form(float magnitude, char (&digits)[9], int& exponent) {
    constexpr std::uint64_t powers_of_ten[10] = {1,      10,      100,      1000,      10000,
                                                 100000, 1000000, 10000000, 100000000, 1000000000};
    const auto bits = std::bit_cast<std::uint32_t>(magnitude);
    const std::uint64_t m = (bits & 0x7fffffu) | 0x800000u;
    const int e = static_cast<int>(bits >> 23) - 150;

    // The decimal exponent: the powers of ten up to 10^8 are exact floats.
    int k = -1;
    while (k < 8 && magnitude >= static_cast<float>(powers_of_ten[k + 1])) ++k;

    const std::uint64_t scaled = m * powers_of_ten[8 - k];
    std::uint64_t n = 0;
    if (e >= 0) {
        n = scaled << e;
    } else {
        const int shift = -e;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        n = scaled >> shift;
        if (rest > half || (rest == half && (n & 1u) != 0)) ++n;
    }
    if (n == powers_of_ten[9]) {
        n = powers_of_ten[8];
        ++k;
    }
    for (int i = 8; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    exponent = k;
}

// The 16 columns of one data-file number, written at out. The data files hold tens
// of thousands of numbers, so each is put together in place, without a string of
// its own.
void write_free_number(float x, char* out) {
    if (!std::isfinite(x)) {
        place_right(out, free_width, non_finite_text(x));
        return;
    }

    const float magnitude = std::fabs(x);
    const bool fixed_form = magnitude == 0.0f || (magnitude >= 0.1f && magnitude < 1e9f);

    // Nine significant digits, correctly rounded, and the decimal exponent.
    char digits[9];
    int exponent = 0;
    const bool negative = std::signbit(x);
    if (fixed_form && magnitude != 0.0f) {
        nine_digits_of_fixed_form(magnitude, digits, exponent);
    } else {
        nine_digits_by_library(x, digits, exponent);
    }

    char text[16];
    std::size_t n = 0;
    if (negative) text[n++] = '-';
    if (!fixed_form) {
        // d.ddddddddE±dd: every finite float has a decimal exponent of two digits.
        text[n++] = digits[0];
        text[n++] = '.';
        std::memcpy(text + n, digits + 1, 8);
        n += 8;
        text[n++] = 'E';
        text[n++] = exponent < 0 ? '-' : '+';
        const int e = exponent < 0 ? -exponent : exponent;
        text[n++] = static_cast<char>('0' + e / 10);
        text[n++] = static_cast<char>('0' + e % 10);
        place_right(out, free_width, std::string_view(text, n));
        return;
    }

    if (magnitude == 0.0f) {
        std::memcpy(text + n, "0.00000000", 10);
        n += 10;
    } else if (exponent < 0) {
        // From 0.1 up to 1 (the rounded value has the exponent -1): 0. and 9 decimals.
        text[n++] = '0';
        text[n++] = '.';
        std::memcpy(text + n, digits, 9);
        n += 9;
    } else {
        // The point after exponent + 1 digits; from 10^8 on no decimals remain.
        const auto point = static_cast<std::size_t>(exponent) + 1;
        std::memcpy(text + n, digits, point);
        n += point;
        text[n++] = '.';
        std::memcpy(text + n, digits + point, 9 - point);
        n += 9 - point;
    }
    place_right(out, fixed_columns, std::string_view(text, n));
    std::memset(out + fixed_columns, ' ', free_width - fixed_columns);
}

}  // namespace

std::string free_number(float x) {
    std::string field(free_width, ' ');
    write_free_number(x, field.data());
    return field;
}

std::string free_line(std::span<const float> values) {
    // One blank before every number.
    std::string line(values.size() * (1 + free_width), ' ');
    char* out = line.data();
    for (const float v : values) {
        write_free_number(v, out + 1);
        out += 1 + free_width;
    }
    return line;
}
