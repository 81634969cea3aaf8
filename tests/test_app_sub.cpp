// Keyboard input of numbers (chislo, chislointeger) and the stride of the data files.
// Answers read from the console give what the rules give for the same line, and an
// answer line of hundreds of megabytes is read without the memory growing with it.

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/console.h"
#include "app/deliverable.h"
#include "app/fatal.h"
#include "app/sub.h"

// Every allocation of this test program is counted, so that a test can tell how
// many bytes a read asked for.
namespace {
std::atomic<std::size_t> allocated_bytes{0};
}  // namespace

void* operator new(std::size_t size) {
    allocated_bytes += size;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
        {"1,5,3",              1.5f},
        {"1,,5",               1.0f},     // "1." and the second comma at once
        {"5,",                 5.0f},
        {"-,5",                -0.5f},    // the point right after the sign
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
        "1.2.3", "1e", "1e+", "e5", "1.5+3", "--1", "1e5x", "nan", "NaN", "-nan", "infinit", "0x10",
        // a comma and a point: the comma becomes a second point
        "1.2,3", "1,5.3", "1.,5",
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
        {"-0",                  K::number,     0},
        {"00000000000000000003", K::number,    3},
        {"-000000000002147483648", K::number,  -2147483647 - 1},
        {"+000000000002147483647", K::number,  2147483647},
        {"+000000000002147483648", K::bad_item, 0},
        {"21474836470",         K::bad_item,   0},
        {"+-1",                 K::bad_item,   0},
        {"1-",                  K::bad_item,   0},
        {"- 1",                 K::bad_item,   0},
        {"5\r",                 K::bad_item,   0},
        {"\r",                  K::bad_item,   0},
        {std::string_view("\0", 1), K::bad_item, 0},
        {std::string_view("1\0", 2), K::bad_item, 0},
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

// The line that the console gives for a typed text of one line: without its LF
// and without one CR at its end.
std::string as_read(std::string typed) {
    if (!typed.empty() && typed.back() == '\n') typed.pop_back();
    if (!typed.empty() && typed.back() == '\r') typed.pop_back();
    return typed;
}

std::string repeated(std::size_t n, char c) { return std::string(n, c); }

// Answer lines, short and long: blanks, zeros, signs, CRs inside and at the end,
// items beyond the 32-bit range, and long lines whose answer stands at the start or
// only after many characters.
std::vector<std::string> answer_lines() {
    return {
        "12,5", "7.1", "0,1", "", "   ", "\t", " \t ", "2 3", "+3", "-1", "-0", "+", "-", "x", "1x", "2.5",
        ",5", ";", "/", "1,2", "2147483647", "-2147483648", "2147483648", "-2147483649", "1e39", "nan",
        "inf", "5\r", "\r5", " \r", "\r", "7.1\r", "123456789\r", "1234567890\r", "12345678\r9",
        "\0", "1\0",
        repeated(1000000, '0') + "3",
        "-" + repeated(5000, '0') + "2147483648",
        "+" + repeated(5000, '0') + "2147483648",
        repeated(5000, '0') + "2147483647",
        repeated(300000, ' ') + "2",
        repeated(300000, ' ') + "2" + repeated(300000, 'x'),
        repeated(4094, ' ') + "\r",
        repeated(4095, ' ') + "\r",
        repeated(4095, ' ') + "\r7",
        repeated(4095, ' ') + "7\r",
        repeated(4094, ' ') + "-" + repeated(4096, '0') + "9",
        "1 " + repeated(100000, 'x'),
        "7.1 " + repeated(100000, 'x'),
        "0000003000" + repeated(100000, '0'),
        repeated(100000, '9'),
        repeated(20000, 'x'),
    };
}

bool same_real(float a, float b) { return (std::isnan(a) && std::isnan(b)) || bits(a) == bits(b); }

// Each line read from the console, ended by LF, by CR LF or by the end of input,
// gives what parse_real and parse_whole give for the line as read.
TEST(ConsoleAnswers, AgreeWithTheRulesForTheSameLine) {
    for (const std::string& body : answer_lines()) {
        for (const char* end : {"\n", "\r\n", ""}) {
            const std::string typed = body + end;
            if (typed.empty()) continue;   // no line at all
            const std::string line = as_read(typed);
            const std::string shown = std::to_string(line.size()) + " bytes: " + line.substr(0, 20);

            Typed real(typed);
            EXPECT_TRUE(same_real(chislo(real.console), parse_real(line))) << shown;
            EXPECT_THROW(chislo(real.console), InputEnded) << shown;   // exactly one line consumed
            EXPECT_EQ(real.out.str(), "") << shown;

            // A menu answer, then 9 on a line of its own where the input goes on: the
            // answer, or 9 after a skipped or refused line, or the end of input.
            const bool last = std::string_view(end).empty();
            Typed menu(last ? typed : typed + "9\n");
            const WholeAnswer rule = parse_whole(line);
            if (rule.kind == WholeAnswer::Kind::number) {
                EXPECT_EQ(chislointeger(menu.console), rule.value) << shown;
            } else if (last) {
                EXPECT_THROW(chislointeger(menu.console), InputEnded) << shown;
            } else {
                EXPECT_EQ(chislointeger(menu.console), 9) << shown;
            }
            EXPECT_EQ(menu.out.str(), rule.kind == WholeAnswer::Kind::bad_item ? bad_symbol_line : "") << shown;
            if (rule.kind == WholeAnswer::Kind::number && !last) {
                EXPECT_EQ(chislointeger(menu.console), 9) << shown;
            }
            EXPECT_THROW(chislointeger(menu.console), InputEnded) << shown;
        }
    }
}

// A typed stream made on the fly from runs of one character: nothing of it is
// stored but one buffer, so it may be far longer than the memory of the test.
class RunsBuf : public std::streambuf {
public:
    struct Run {
        char c;
        std::size_t count;
    };
    explicit RunsBuf(std::vector<Run> runs) : runs_(std::move(runs)) {}

protected:
    int_type underflow() override {
        while (next_ < runs_.size() && runs_[next_].count == done_) {
            ++next_;
            done_ = 0;
        }
        if (next_ == runs_.size()) return traits_type::eof();
        const std::size_t n = std::min(sizeof buffer_, runs_[next_].count - done_);
        std::memset(buffer_, runs_[next_].c, n);
        done_ += n;
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::vector<Run> runs_;
    std::size_t next_ = 0;
    std::size_t done_ = 0;   // characters of the current run produced so far
    char buffer_[65536];
};

struct LongAnswer {
    const char* what;
    std::vector<RunsBuf::Run> (*typed)(std::size_t n);   // n characters of filler
    bool real;     // read with chislo, else with chislointeger
    float value;   // what it gives
    int messages;  // retry messages of chislointeger
};

// The bytes allocated while one long answer and the short line after it are read,
// with n characters of filler in the long one.
std::size_t bytes_for_reading(const LongAnswer& a, std::size_t n) {
    RunsBuf buf(a.typed(n));
    std::istream in(&buf);
    std::ostringstream out;
    std::ostringstream err;
    out.str(std::string(1024, ' '));   // room for the messages, obtained before counting
    out.seekp(0);
    Console console(in, out, err, parvelo_linux);
    const std::size_t before = allocated_bytes;
    const float got = a.real ? chislo(console) : static_cast<float>(chislointeger(console));
    const int after_it = chislointeger(console);   // the next line is read whole and right
    const std::size_t used = allocated_bytes - before;
    EXPECT_EQ(bits(got), bits(a.value)) << a.what << ", n " << n;
    EXPECT_EQ(after_it, 9) << a.what << ", n " << n;
    std::string expected_out;
    for (int i = 0; i < a.messages; ++i) expected_out += bad_symbol_line;
    EXPECT_EQ(out.str().substr(0, static_cast<std::size_t>(out.tellp())), expected_out) << a.what << ", n " << n;
    return used;
}

TEST(ConsoleAnswers, AVeryLongLineTakesNoMoreMemoryThanAShortOne) {
    using Runs = std::vector<RunsBuf::Run>;
    const LongAnswer answers[] = {
        {"blanks, then 2", [](std::size_t n) { return Runs{{' ', n}, {'2', 1}, {'\n', 1}, {'9', 1}, {'\n', 1}}; },
         false, 2.0f, 0},
        {"1, a blank, then text",
         [](std::size_t n) { return Runs{{'1', 1}, {' ', 1}, {'x', n}, {'\n', 1}, {'9', 1}, {'\n', 1}}; }, false,
         1.0f, 0},
        {"zeros, then 3", [](std::size_t n) { return Runs{{'0', n}, {'3', 1}, {'\r', 1}, {'\n', 1}, {'9', 1}}; },
         false, 3.0f, 0},
        {"text, then the next line",
         [](std::size_t n) { return Runs{{'x', n}, {'\n', 1}, {'4', 1}, {'\n', 1}, {'9', 1}, {'\n', 1}}; }, false,
         4.0f, 1},
        {"7.1, a blank, then text",
         [](std::size_t n) {
             return Runs{{'7', 1}, {'.', 1}, {'1', 1}, {' ', 1}, {'x', n}, {'\n', 1}, {'9', 1}, {'\n', 1}};
         },
         true, 7.1f, 0},
        {"3000 in 10 columns, then zeros",
         [](std::size_t n) {
             return Runs{{'0', 6}, {'3', 1}, {'0', 3 + n}, {'\r', 1}, {'\n', 1}, {'9', 1}, {'\n', 1}};
         },
         true, 3000.0f, 0},
    };
    for (const LongAnswer& a : answers) {
        const std::size_t short_line = bytes_for_reading(a, 1000000);
        const std::size_t long_line = bytes_for_reading(a, 300000000);
        EXPECT_EQ(long_line, short_line) << a.what;
        EXPECT_LT(long_line, 65536u) << a.what;
    }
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
