// The two number layouts: fixed-point fields and free-format data-file numbers.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/numfmt.h"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

struct FixedCase {
    float x;
    int width;
    std::string_view expected;
};

TEST(FixedField, Table) {
    const FixedCase cases[] = {
        // value          width  field
        {7.1f,            10,    "     7.100"},
        {1234.5678f,      10,    "  1234.568"},
        {0.5f,            10,    "     0.500"},     // 0 before the point
        {-0.5f,           10,    "    -0.500"},
        // exact ties go to the even digit
        {0.0625f,         10,    "     0.062"},
        {0.1875f,         10,    "     0.188"},
        {1.0625f,         10,    "     1.062"},
        {999999.9375f,    10,    "999999.938"},     // also the widest value that fits
        // the exact value decides, not its short decimal form
        {0.0005f,         10,    "     0.001"},     // 0.000500000024
        {0.00025f,        10,    "     0.000"},
        // zero and negative values that round to zero
        {0.0f,            10,    "     0.000"},
        {-0.0001f,        10,    "    -0.000"},
        {-0.0004999f,     10,    "    -0.000"},
        {-0.0f,           10,    "    -0.000"},
        // too wide: asterisks filling the field, at each width
        {1000000.0f,      10,    "**********"},
        {1000000.0f,      11,    "1000000.000"},
        {-99999.99f,      10,    "-99999.992"},
        {-100000.0f,      10,    "**********"},
        {-100000.0f,      11,    "-100000.000"},
        {10000000.0f,     11,    "***********"},
        {10000000.0f,     12,    "10000000.000"},
        {100000000.0f,    12,    "************"},
        {-10000000.0f,    12,    "************"},
        {1e30f,           10,    "**********"},
        {7.1f,            12,    "       7.100"},
        {10.0f,           11,    "     10.000"},
        // not finite
        {inf,             10,    "  Infinity"},
        {-inf,            10,    " -Infinity"},
        {nan,             10,    "       NaN"},
        {inf,             12,    "    Infinity"},
        {-inf,            11,    "  -Infinity"},
        {nan,             11,    "        NaN"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(fixed_field(c.x, c.width), c.expected) << c.x << " width " << c.width;
    }
}

struct FreeCase {
    float x;
    std::string_view expected;   // 16 columns
};

TEST(FreeNumber, Table) {
    const float below_tenth = std::nextafter(0.1f, 0.0f);   // 0.099999994
    const float below_1e8 = std::nextafter(1e8f, 0.0f);     // 99999992
    const float below_1e9 = std::nextafter(1e9f, 0.0f);     // 999999936
    const FreeCase cases[] = {
        // value            16 columns
        {7.1f,              "  7.09999990    "},
        {0.5f,              " 0.500000000    "},
        {0.05f,             "  5.00000007E-02"},
        {3.54988003f,       "  3.54988003    "},
        {3.54999995f,       "  3.54999995    "},
        {-0.5f,             "-0.500000000    "},
        {1.0f,              "  1.00000000    "},
        {12345.6789f,       "  12345.6787    "},
        // zero
        {0.0f,              "  0.00000000    "},
        {-0.0f,             " -0.00000000    "},
        // the lower bound: the 32-bit value nearest 0.1 and the one below it
        {0.1f,              " 0.100000001    "},
        {-0.1f,             "-0.100000001    "},
        {below_tenth,       "  9.99999940E-02"},
        {-below_tenth,      " -9.99999940E-02"},
        // from 10^8 on no decimals, but the point; 10^9 and above: exponent form
        {below_1e8,         "  99999992.0    "},
        {1e8f,              "  100000000.    "},
        {-1e8f,             " -100000000.    "},
        {below_1e9,         "  999999936.    "},
        {-below_1e9,        " -999999936.    "},
        {1e9f,              "  1.00000000E+09"},
        {-1e9f,             " -1.00000000E+09"},
        // the extremes of the 32-bit range, two exponent digits each
        {std::numeric_limits<float>::max(),        "  3.40282347E+38"},
        {std::numeric_limits<float>::min(),        "  1.17549435E-38"},
        {std::numeric_limits<float>::denorm_min(), "  1.40129846E-45"},
        {-std::numeric_limits<float>::denorm_min(), " -1.40129846E-45"},
        // 9.99999999819958747737e-24 rounds up into the next decade
        {1e-23f,            "  1.00000000E-23"},
        // not finite
        {inf,               "        Infinity"},
        {-inf,              "       -Infinity"},
        {nan,               "             NaN"},
    };
    for (const FreeCase& c : cases) {
        EXPECT_EQ(free_number(c.x), c.expected) << std::bit_cast<std::uint32_t>(c.x);
    }
}

TEST(FreeLine, Examples) {
    struct Case {
        std::vector<float> values;
        std::string_view expected;
    };
    const Case cases[] = {
        {{7.1f, 0.5f},         "   7.09999990      0.500000000    "},
        {{0.05f},              "   5.00000007E-02"},
        {{3.54988003f, 1.0f},  "   3.54988003       1.00000000    "},
        {{inf, nan, 0.0f},     "         Infinity              NaN   0.00000000    "},
        {{},                   ""},
    };
    for (const Case& c : cases) EXPECT_EQ(free_line(c.values), c.expected);
}

// Nine significant digits identify a float: every finite value reads back to itself,
// sign of zero included. Every 331st bit pattern of both signs, about 13 million floats.
TEST(FreeNumber, ReadsBackBitForBit) {
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 331) {
        const auto b = static_cast<std::uint32_t>(bits);
        const float x = std::bit_cast<float>(b);
        if (!std::isfinite(x)) continue;
        const std::string text = free_number(x);
        ASSERT_EQ(text.size(), 16u) << b;
        const std::size_t start = text.find_first_not_of(' ');
        const std::size_t end = text.find_last_not_of(' ') + 1;
        float back = 0.0f;
        const auto r = std::from_chars(text.data() + start, text.data() + end, back);
        ASSERT_EQ(r.ec, std::errc()) << text;
        ASSERT_EQ(r.ptr, text.data() + end) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), b) << text;
    }
}


// The fixed form of a data-file number, 0.1 <= |x| < 10^9, as the nine correctly
// rounded digits of std::to_chars lay it out.
std::string fixed_form_by_library(float x) {
    char sci[32];
    const auto r = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, 8);
    const std::string_view s(sci, static_cast<std::size_t>(r.ptr - sci));
    const std::size_t first = s.front() == '-' ? 1 : 0;
    std::string digits(1, s[first]);
    digits += s.substr(first + 2, 8);
    const int exponent = std::stoi(std::string(s.substr(s.find('e') + 1)));
    std::string text(first, '-');
    if (exponent < 0) {
        text += "0.";
        text += digits;
    } else {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        text += digits.substr(0, point);
        text += '.';
        text += digits.substr(point);
    }
    std::string field(12 - text.size(), ' ');
    field += text;
    field += "    ";
    return field;
}

// The fixed form gives the library's digits: every 101st float of the fixed range,
// of both signs, and a sample of the values that lie exactly halfway between two
// nine-digit decimals (odd multiples of 2^(k - 9) in the decade from 10^k), which
// must round to the even digit.
TEST(FreeNumber, FixedFormHasTheLibrarysDigits) {
    const auto low = std::bit_cast<std::uint32_t>(0.1f);
    const auto high = std::bit_cast<std::uint32_t>(1e9f);
    for (std::uint32_t b = low; b < high; b += 101) {
        const float x = std::bit_cast<float>(b);
        ASSERT_EQ(free_number(x), fixed_form_by_library(x)) << b;
        ASSERT_EQ(free_number(-x), fixed_form_by_library(-x)) << b;
    }
    for (int k = -1; k <= 6; ++k) {
        const double unit = std::ldexp(1.0, k - 9);   // x 10^(8 - k) is then an odd number of halves
        const double start = std::pow(10.0, k);
        const double stop = start * 10.0;
        int ties = 0;
        for (double odd = std::ceil(start / unit / 2.0) * 2.0 + 1.0; odd * unit < stop; odd += 2.0 * 997.0) {
            const float x = static_cast<float>(odd * unit);
            if (static_cast<double>(x) != odd * unit) continue;   // not a float
            ASSERT_EQ(free_number(x), fixed_form_by_library(x)) << x;
            ++ties;
        }
        EXPECT_GT(ties, 0) << "no halfway value in the decade from 10^" << k;
    }
}

}  // namespace
