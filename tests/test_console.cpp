// The console: texts in the build's encoding and line end, flushing before reads and
// before the lines of a fatal stop.

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/deliverable.h"

namespace {

// An unbuffered stream buffer that keeps what was written since its last flush and
// notes every flush, with its content, in a journal shared by the streams of a test.
class JournalBuf : public std::streambuf {
public:
    JournalBuf(std::string name, std::string& journal) : name_(std::move(name)), journal_(journal) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    int sync() override {
        journal_ += name_ + "[" + pending_ + "]";
        pending_.clear();
        return 0;
    }

private:
    std::string name_;
    std::string& journal_;
    std::string pending_;
};

struct Journaled {
    explicit Journaled(const std::string& typed, const Deliverable& build = parvelo_linux)
        : out_buf("out", journal), err_buf("err", journal), out(&out_buf), err(&err_buf),
          in(typed), console(in, out, err, build) {}
    std::string journal;
    JournalBuf out_buf;
    JournalBuf err_buf;
    std::ostream out;
    std::ostream err;
    std::istringstream in;
    Console console;
};

TEST(Console, WritesInTheBuildsEncodingAndLineEnd) {
    struct Case {
        const Deliverable* build;
        std::string expected;
    };
    const Case cases[] = {
        {&parvelo_linux,
         " Частота в Мгц : "
         "  Введен неверный символ, введите повторно...\n"
         " 73!\n"
         "\n"
         "12.5\n"},
        {&parvelo_cp866,
         " \x97\xA0\xE1\xE2\xAE\xE2\xA0 \xA2 \x8C\xA3\xE6 : "
         "  \x82\xA2\xA5\xA4\xA5\xAD \xAD\xA5\xA2\xA5\xE0\xAD\xEB\xA9 \xE1\xA8\xAC\xA2\xAE\xAB, "
         "\xA2\xA2\xA5\xA4\xA8\xE2\xA5 \xAF\xAE\xA2\xE2\xAE\xE0\xAD\xAE...\r\n"
         " 73!\r\n"
         "\r\n"
         "12.5\r\n"},
        {&parvelo_win1251,
         " \xD7\xE0\xF1\xF2\xEE\xF2\xE0 \xE2 \xCC\xE3\xF6 : "
         "  \xC2\xE2\xE5\xE4\xE5\xED \xED\xE5\xE2\xE5\xF0\xED\xFB\xE9 \xF1\xE8\xEC\xE2\xEE\xEB, "
         "\xE2\xE2\xE5\xE4\xE8\xF2\xE5 \xEF\xEE\xE2\xF2\xEE\xF0\xED\xEE...\r\n"
         " 73!\r\n"
         "\r\n"
         "12.5\r\n"},
        {&parvelo_utf8,
         " Частота в Мгц : "
         "  Введен неверный символ, введите повторно...\r\n"
         " 73!\r\n"
         "\r\n"
         "12.5\r\n"},
    };
    for (const Case& c : cases) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        Console console(in, out, err, *c.build);
        console.text(T::ask_F);
        console.plain_line(T::bad_symbol);
        console.plain_ascii_line("73!");
        console.empty_line();
        console.ascii("12.5");
        console.end_line();
        EXPECT_EQ(out.str(), c.expected) << c.build->name;
        EXPECT_EQ(err.str(), "") << c.build->name;
    }
}

TEST(Console, ConvertedTextsAreTheCatalogueInTheBuildsEncoding) {
    std::istringstream in;
    std::ostringstream out;
    Console linux_console(in, out, out, parvelo_linux);
    EXPECT_EQ(linux_console.converted(T::bye), "73!");
    EXPECT_EQ(linux_console.converted(T::ask_F), utf8(T::ask_F));
    Console cp1251_console(in, out, out, parvelo_win1251);
    EXPECT_EQ(cp1251_console.converted(T::ask_F), " \xD7\xE0\xF1\xF2\xEE\xF2\xE0 \xE2 \xCC\xE3\xF6 : ");
    EXPECT_EQ(out.str(), "");
}

TEST(Console, PromptIsFlushedWithoutLineEnd) {
    Journaled j("");
    j.console.prompt(T::ask_F);
    EXPECT_EQ(j.journal, "out[ Частота в Мгц : ]");
}

TEST(Console, OutputIsFlushedBeforeEveryRead) {
    Journaled j("7\n");
    j.console.ascii("x");
    std::string line;
    ASSERT_TRUE(j.console.read_line(line));
    EXPECT_EQ(j.journal, "out[x]");
    j.console.ascii("y");
    EXPECT_FALSE(j.console.read_line(line));
    EXPECT_EQ(j.journal, "out[x]out[y]");
}

TEST(Console, ReadsLinesWithoutTheirLineEnds) {
    std::istringstream in("12,5\r\n\n   \r\nlast");
    std::ostringstream out;
    Console console(in, out, out, parvelo_linux);
    const std::vector<std::string> expected = {"12,5", "", "   ", "last"};
    std::string line;
    for (const std::string& e : expected) {
        ASSERT_TRUE(console.read_line(line));
        EXPECT_EQ(line, e);
    }
    EXPECT_FALSE(console.read_line(line));
    EXPECT_FALSE(console.read_line(line));
}

TEST(Console, ErrorLinesFollowTheFlushedOutput) {
    struct Case {
        const Deliverable* build;
        std::string expected;
    };
    const Case cases[] = {
        {&parvelo_linux,
         "out[ 1. ]err[Cannot open file 'data1': Permission denied\n"
         "Allocation would exceed memory limit\n]"},
        {&parvelo_cp866,
         "out[ 1. ]err[Cannot open file 'data1': Permission denied\r\n"
         "Allocation would exceed memory limit\r\n]"},
    };
    for (const Case& c : cases) {
        Journaled j("", *c.build);
        j.console.ascii(" 1. ");
        j.console.error_lines({"Cannot open file 'data1': Permission denied",
                               "Allocation would exceed memory limit"});
        EXPECT_EQ(j.journal, c.expected) << c.build->name;
    }
}

}  // namespace
