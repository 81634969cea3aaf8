// Keyboard input of numbers (chislo, chislointeger) and the stride of the data files.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "app/console.h"
#include "app/deliverable.h"
#include "app/fatal.h"
#include "app/sub.h"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

struct RealCase {
    std::string_view line;
    float expected;
};

TEST(ParseReal, Numbers) {
    const RealCase cases[] = {
        // line                expected
        {"12,5",               12.5f},
        {",5",                 0.5f},
        {"1,000,000",          1.0f},     // the first comma is the point, the second ends it
        {"12.5",               12.5f},
        {"150 Ohm",            150.0f},
        {"2.5e1",              25.0f},
        {"1000000000000",      1e9f},     // only the first 10 characters count
        {"     150000",        15000.0f}, // leading blanks count towards them
        {"0000000001e5",       1.0f},
        {"0.1",                0.1f},     // the 32-bit value nearest 0.1
        {"7.1",                7.1f},
        {"1D3",                1000.0f},
        {"1d-3",               0.001f},
        {"2.5E+2",             250.0f},
        {"+3",                 3.0f},
        {"-7,25",              -7.25f},
        {"3.",                 3.0f},
        {".5",                 0.5f},
        {"1.5/",               1.5f},
        {"2;3",                2.0f},
        {"4\t5",               4.0f},
        {"\t 7",               7.0f},
        {"12 abc",             12.0f},
        {"1234567890",         1234567936.0f},
        // beyond the 32-bit range: infinities, or zeros of their sign when too small
        {"1e39",               inf},
        {"-1e39",              -inf},
        {"3.5e38",             inf},
        {"1e99999999",         inf},
        {"1e-50",              0.0f},
        {"-1e-50",             -0.0f},
        {"1e-45",              std::numeric_limits<float>::denorm_min()},
        {"0e99999999",         0.0f},
        // infinities named as such
        {"inf",                inf},
        {"-Infinity",          -inf},
        {"+INF",               inf},
    };
    for (const RealCase& c : cases) {
        EXPECT_EQ(bits(parse_real(c.line)), bits(c.expected)) << '"' << c.line << '"';
    }
}

// Text that holds no number gives a NaN, which every range test refuses.
TEST(ParseReal, NoNumber) {
    const std::string_view lines[] = {
        "", "          ", "\t", "abc", "x1", ".", "-", "+", "-.", "/5", ";5", ",,5", "12abc",
        "1.2.3", "1.2,3", "1e", "1e+", "e5", "1.5+3", "--1", "1e5x", "nan", "NaN", "-nan", "infinit",
        "0x10",
    };
    for (const std::string_view line : lines) {
        EXPECT_TRUE(std::isnan(parse_real(line))) << '"' << line << '"';
    }
}

struct WholeCase {
    std::string_view line;
    WholeAnswer::Kind kind;
    int value;
};

TEST(ParseWhole, Table) {
    using K = WholeAnswer::Kind;
    const WholeCase cases[] = {
        // line                 kind           value
        {"2 3",                 K::number,     2},
        {"+3",                  K::number,     3},
        {"-1",                  K::number,     -1},
        {"7",                   K::number,     7},
        {"   5",                K::number,     5},
        {"\t4",                 K::number,     4},
        {"1,2",                 K::number,     1},
        {"1;",                  K::number,     1},
        {"1/",                  K::number,     1},
        {"2147483647",          K::number,     2147483647},
        {"-2147483648",         K::number,     -2147483647 - 1},
        {"",                    K::no_item,    0},
        {"     ",               K::no_item,    0},
        {" \t ",                K::no_item,    0},
        {"2.5",                 K::bad_item,   0},
        {"x",                   K::bad_item,   0},
        {"1x",                  K::bad_item,   0},
        {"+",                   K::bad_item,   0},
        {"-",                   K::bad_item,   0},
        {",5",                  K::bad_item,   0},
        {";",                   K::bad_item,   0},
        {"/",                   K::bad_item,   0},
        {"2147483648",          K::bad_item,   0},
        {"-2147483649",         K::bad_item,   0},
        {"99999999999999999999", K::bad_item,  0},
    };
    for (const WholeCase& c : cases) {
        const WholeAnswer a = parse_whole(c.line);
        EXPECT_EQ(a.kind, c.kind) << '"' << c.line << '"';
        if (c.kind == K::number) {
            EXPECT_EQ(a.value, c.value) << '"' << c.line << '"';
        }
    }
}

// A console over a typed text; what it wrote stays in out.
struct Typed {
    explicit Typed(const std::string& typed, const Deliverable& build = parvelo_linux)
        : in(typed), console(in, out, err, build) {}
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    Console console;
};

const std::string bad_symbol_line = "  Введен неверный символ, введите повторно...\n";

TEST(Chislo, OneLineEachAndNothingWritten) {
    Typed t("12,5\n\n7.1\r\n150000000000000\n");
    EXPECT_EQ(bits(chislo(t.console)), bits(12.5f));
    EXPECT_TRUE(std::isnan(chislo(t.console)));   // the empty line is one answer
    EXPECT_EQ(bits(chislo(t.console)), bits(7.1f));
    EXPECT_EQ(bits(chislo(t.console)), bits(1.5e9f));
    EXPECT_THROW(chislo(t.console), InputEnded);
    EXPECT_EQ(t.out.str(), "");
}

TEST(Chislo, LastLineWithoutLineEnd) {
    Typed t("0,1");
    EXPECT_EQ(bits(chislo(t.console)), bits(0.1f));
    EXPECT_THROW(chislo(t.console), InputEnded);
}

struct MenuCase {
    std::string typed;
    int expected;
    int messages;   // retry messages written before the answer
};

TEST(Chislointeger, Dialogue) {
    const MenuCase cases[] = {
        // typed                       answer  messages
        {"2 3\n",                      2,      0},
        {"+3\n",                       3,      0},
        {"-1\n",                       -1,     0},
        {"7\n",                        7,      0},
        {"4\r\n",                      4,      0},
        {"\n   \n\t\n5\n",             5,      0},   // empty and blank lines: no message
        {"2.5\n1\n",                   1,      1},
        {"x\n1\n",                     1,      1},
        {"1x\n1\n",                    1,      1},
        {"2.5\nx\n1x\n\n3\n",          3,      3},
        {",5\n;\n/\n2\n",              2,      3},
        {"3000000000\n2\n",            2,      1},
    };
    for (const MenuCase& c : cases) {
        Typed t(c.typed);
        EXPECT_EQ(chislointeger(t.console), c.expected) << c.typed;
        std::string expected_out;
        for (int i = 0; i < c.messages; ++i) expected_out += bad_symbol_line;
        EXPECT_EQ(t.out.str(), expected_out) << c.typed;
        EXPECT_EQ(t.in.peek(), std::char_traits<char>::eof()) << c.typed;   // all lines consumed
    }
}

TEST(Chislointeger, ReadsOnlyTheLinesItNeeds) {
    Typed t("x\n2 9\n8\n");
    EXPECT_EQ(chislointeger(t.console), 2);
    EXPECT_EQ(chislointeger(t.console), 8);
    EXPECT_EQ(t.out.str(), bad_symbol_line);
}

TEST(Chislointeger, EndOfInputThrows) {
    const std::string_view typed[] = {"", "\n\n", "x\n", "x"};
    for (const std::string_view s : typed) {
        Typed t{std::string(s)};
        EXPECT_THROW(chislointeger(t.console), InputEnded) << '"' << s << '"';
    }
    // the message is written once for the one bad line, not again at the end
    Typed t("x\n");
    EXPECT_THROW(chislointeger(t.console), InputEnded);
    EXPECT_EQ(t.out.str(), bad_symbol_line);
}

TEST(Chislointeger, MessageInTheBuildsEncodingAndLineEnd) {
    Typed t("x\n1\n", parvelo_cp866);
    EXPECT_EQ(chislointeger(t.console), 1);
    EXPECT_EQ(t.out.str(),
              "  \x82\xA2\xA5\xA4\xA5\xAD \xAD\xA5\xA2\xA5\xE0\xAD\xEB\xA9 \xE1\xA8\xAC\xA2\xAE\xAB, "
              "\xA2\xA2\xA5\xA4\xA8\xE2\xA5 \xAF\xAE\xA2\xE2\xAE\xE0\xAD\xAE...\r\n");
}

struct StrideCase {
    float mhz;
    int expected;
};

TEST(Findeshag, Bands) {
    const StrideCase cases[] = {
        // F, MHz                                   stride
        {0.1f,                                      5},
        {19.999f,                                   5},
        {std::nextafter(20.0f, 0.0f),               5},
        {20.0f,                                     7},
        {39.999f,                                   7},
        {std::nextafter(40.0f, 0.0f),               7},
        {40.0f,                                     9},
        {69.999f,                                   9},
        {std::nextafter(70.0f, 0.0f),               9},
        {70.0f,                                     11},
        {150.0f,                                    11},
        // F typed as 20, 40 or 70 MHz reaches it as F * 1000000 * 1e-6
        {20.0f * 1000000.0f * 1e-6f,                7},
        {40.0f * 1000000.0f * 1e-6f,                9},
        {70.0f * 1000000.0f * 1e-6f,                11},
        // values the dialogue never passes still have a defined stride
        {inf,                                       11},
        {-inf,                                      5},
        {std::numeric_limits<float>::quiet_NaN(),   5},
    };
    for (const StrideCase& c : cases) EXPECT_EQ(findeshag(c.mhz), c.expected) << c.mhz;
}

}  // namespace
