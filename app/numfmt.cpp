// The two number layouts. Both round correctly from the exact 32-bit value; the
// digits come from std::to_chars, which is exact and breaks ties to the even digit
// in every C++ runtime the program is built with, unlike printf-style formatting.

#include "app/numfmt.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <system_error>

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

std::string free_number(float x) {
    if (!std::isfinite(x)) return right_justified(non_finite_text(x), free_width);

    const float magnitude = std::fabs(x);
    const bool fixed_form = magnitude == 0.0f || (magnitude >= 0.1f && magnitude < 1e9f);

    // Nine significant digits, correctly rounded: d.dddddddde±xx.
    char sci[32];
    const auto r = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, 8);
    const std::string_view s(sci, static_cast<std::size_t>(r.ptr - sci));
    const bool negative = s.front() == '-';
    const std::size_t first = negative ? 1 : 0;
    // The nine digits, without the point.
    std::string digits;
    digits += s[first];
    digits += s.substr(first + 2, 8);
    const std::size_t e_pos = s.find('e');
    int exponent = 0;
    std::from_chars(s.data() + e_pos + 2, s.data() + s.size(), exponent);
    if (s[e_pos + 1] == '-') exponent = -exponent;

    std::string text;
    if (negative) text += '-';
    if (!fixed_form) {
        // d.ddddddddE±dd: every finite float has a decimal exponent of two digits.
        text += digits[0];
        text += '.';
        text += digits.substr(1);
        text += 'E';
        text += exponent < 0 ? '-' : '+';
        const int e = exponent < 0 ? -exponent : exponent;
        text += static_cast<char>('0' + e / 10);
        text += static_cast<char>('0' + e % 10);
        return right_justified(text, free_width);
    }

    if (magnitude == 0.0f) {
        text += "0.00000000";
    } else if (exponent < 0) {
        // From 0.1 up to 1 (the rounded value has the exponent -1): 0. and 9 decimals.
        text += "0.";
        text += digits;
    } else {
        // The point after exponent + 1 digits; from 10^8 on no decimals remain.
        const auto point = static_cast<std::size_t>(exponent) + 1;
        text += digits.substr(0, point);
        text += '.';
        text += digits.substr(point);
    }
    return right_justified(text, fixed_columns) + std::string(free_width - fixed_columns, ' ');
}

std::string free_line(std::span<const float> values) {
    std::string line;
    for (const float v : values) {
        line += ' ';
        line += free_number(v);
    }
    return line;
}
