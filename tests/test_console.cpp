// The console: texts in the build's encoding and line end, flushing before reads and
// before the lines of a fatal stop, and lines read in pieces: whole, or only as far
// as a reader wants them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstddef>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/console.h"
#include "app/deliverable.h"
#include "app/fatal.h"
#include "app/parvelo.h"
#include "golden/memory_platform.h"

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

// The next line of the console kept whole, through a reader that takes every piece.
bool read_whole_line(Console& console, std::string& line) {
    struct WholeLine final : LineReader {
        explicit WholeLine(std::string& kept) : text(kept) {}
        bool take(std::string_view piece) override {
            text.append(piece);
            return true;
        }
        std::string& text;
    };
    line.clear();
    WholeLine whole(line);
    return console.read_line(whole);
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
    ASSERT_TRUE(read_whole_line(j.console, line));
    EXPECT_EQ(j.journal, "out[x]");
    j.console.ascii("y");
    EXPECT_FALSE(read_whole_line(j.console, line));
    EXPECT_EQ(j.journal, "out[x]out[y]");
}

TEST(Console, ReadsLinesWithoutTheirLineEnds) {
    std::istringstream in("12,5\r\n\n   \r\nlast");
    std::ostringstream out;
    Console console(in, out, out, parvelo_linux);
    const std::vector<std::string> expected = {"12,5", "", "   ", "last"};
    std::string line;
    for (const std::string& e : expected) {
        ASSERT_TRUE(read_whole_line(console, line));
        EXPECT_EQ(line, e);
    }
    EXPECT_FALSE(read_whole_line(console, line));
    EXPECT_FALSE(read_whole_line(console, line));
}

// The lines of a typed text as std::getline gives them, each without one CR at its
// end: the lines that the console must give.
std::vector<std::string> getline_lines(const std::string& typed) {
    std::istringstream in(typed);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Typed texts of one line each, followed by another line or by the end of input:
// short lines and lines of several pieces, a CR at the end of a line, before its CR
// or elsewhere, and at the edges of the pieces in which a line is read.
std::vector<std::string> typed_texts() {
    std::vector<std::string> bodies = {"", "abc", "a\rb", "\r", "\r\r", "\rx", "12,5", "   ", "\t"};
    for (const std::size_t n : {4093u, 4094u, 4095u, 4096u, 4097u, 8189u, 8190u, 8191u, 8192u, 100000u}) {
        const std::string x(n, 'x');
        bodies.push_back(x);
        bodies.push_back(x + "\r");
        bodies.push_back(x + "\ry");
        bodies.push_back(x + "\r\r");
        bodies.push_back(std::string(n, ' ') + "7");
    }
    std::vector<std::string> texts;
    for (const std::string& body : bodies) {
        for (const char* end : {"\n", "\r\n", "\r\r\n"}) {
            texts.push_back(body + end + "next\n");
            texts.push_back(body + end);
        }
        texts.push_back(body);          // a last line without LF
        texts.push_back(body + "\r");   // the same, ended by a CR
    }
    return texts;
}

std::string shown(const std::string& text) {
    if (text.size() <= 40) return text;
    std::string short_form = "(";
    short_form += std::to_string(text.size());
    short_form += " bytes) ";
    short_form += text.substr(text.size() - 20);
    return short_form;
}

TEST(Console, ReadsEveryLineAsGetlineWithoutItsCr) {
    for (const std::string& typed : typed_texts()) {
        std::istringstream in(typed);
        std::ostringstream out;
        Console console(in, out, out, parvelo_linux);
        std::string line;
        for (const std::string& expected : getline_lines(typed)) {
            ASSERT_TRUE(read_whole_line(console, line)) << shown(typed);
            ASSERT_EQ(line, expected) << shown(typed);
        }
        EXPECT_FALSE(read_whole_line(console, line)) << shown(typed);
    }
}

// A reader that wants the first `wanted` characters of a line and no more.
class Prefix final : public LineReader {
public:
    explicit Prefix(std::size_t wanted) : wanted_(wanted) {}
    bool take(std::string_view piece) override {
        ++calls;
        seen.append(piece);
        return seen.size() < wanted_;
    }
    std::string seen;
    int calls = 0;

private:
    std::size_t wanted_;
};

// A reader that stops early is handed a beginning of the line at least as long as
// it wanted, never a piece after it said no; the rest of the line is passed over and
// the next line is read whole.
TEST(Console, ReaderThatWantsLessGetsTheBeginningOfTheLine) {
    for (const std::string& typed : typed_texts()) {
        const std::vector<std::string> lines = getline_lines(typed);
        for (const std::size_t wanted : {1u, 10u, 4095u, 5000u}) {
            std::istringstream in(typed);
            std::ostringstream out;
            Console console(in, out, out, parvelo_linux);
            Prefix first(wanted);
            if (lines.empty()) {   // no input at all
                EXPECT_FALSE(console.read_line(first));
                EXPECT_EQ(first.calls, 0);
                continue;
            }
            ASSERT_TRUE(console.read_line(first)) << shown(typed);
            const std::string& line = lines.front();
            EXPECT_EQ(first.seen, line.substr(0, first.seen.size())) << shown(typed);
            EXPECT_GE(first.seen.size(), std::min(wanted, line.size())) << shown(typed);
            if (line.empty()) {
                EXPECT_EQ(first.calls, 0) << shown(typed);   // nothing to hand over
            }
            std::string rest;
            for (std::size_t i = 1; i < lines.size(); ++i) {
                ASSERT_TRUE(read_whole_line(console, rest)) << shown(typed);
                EXPECT_EQ(rest, lines[i]) << shown(typed);
            }
            Prefix none(1);
            EXPECT_FALSE(console.read_line(none)) << shown(typed);
            EXPECT_EQ(none.calls, 0) << shown(typed);
        }
    }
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

// An unbuffered output that takes `room` bytes and then refuses every write, and
// every flush after a refused write, as a full disk does, with errno set as a failed
// system call leaves it.
class FullAfter : public std::streambuf {
public:
    FullAfter(std::size_t room, int error) : room_(room), error_(error) {}
    const std::string& written() const { return written_; }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (written_.size() >= room_) {
            refused_ = true;
            errno = error_;
            return traits_type::eof();
        }
        written_ += traits_type::to_char_type(c);
        return c;
    }
    int sync() override {
        if (!refused_) return 0;
        errno = error_;
        return -1;
    }

private:
    std::size_t room_;
    int error_;
    bool refused_ = false;
    std::string written_;
};

// The write that fails stops the program with exit status 2 and the system's text
// of its error, whichever write or flush it is; the lines of the stop then go out
// without a second stop.
TEST(Console, AWriteThatFailsStopsTheProgram) {
    for (const int error : {ENOSPC, EFBIG, EPIPE}) {
        FullAfter full(3, error);
        std::ostream out(&full);
        std::ostringstream err;
        std::istringstream in;
        Console console(in, out, err, parvelo_linux);
        console.ascii("ab");
        try {
            console.plain_ascii_line("cd");
            FAIL() << "the write past the room did not stop";
        } catch (const FatalStop& stop) {
            EXPECT_EQ(stop.status, 2);
            EXPECT_EQ(stop.lines, std::vector<std::string>{std::strerror(error)});
        }
        EXPECT_THROW(console.flush(), FatalStop);
        console.error_lines({std::strerror(error)});
        EXPECT_EQ(err.str(), std::string(std::strerror(error)) + "\n");
        EXPECT_EQ(full.written(), "ab ");
    }
}

// The whole dialogue on an output that fills up anywhere (before the first prompt,
// inside a question, inside the results screen, in the last line): exit status 2 and
// the one line of the cause, however far the session had got. With room for all it
// ends as always.
TEST(Console, TheDialogueOnAnOutputThatFillsUpEndsWithItsCause) {
    const std::string typed = "1\n1\n7.1\n10\n10\n200\n200\n3000\n50\n100\n3\n5\n";
    std::size_t whole = 0;
    {
        std::istringstream in(typed);
        std::ostringstream out, err;
        Console console(in, out, err, parvelo_linux);
        golden::MemoryPlatform platform;
        ASSERT_EQ(run_parvelo(console, platform), 0);
        whole = out.str().size();
    }
    for (const std::size_t room : {std::size_t{0}, std::size_t{150}, whole / 2, whole - 1, whole}) {
        SCOPED_TRACE(room);
        FullAfter full(room, ENOSPC);
        std::ostream out(&full);
        std::istringstream in(typed);
        std::ostringstream err;
        Console console(in, out, err, parvelo_linux);
        golden::MemoryPlatform platform;
        const int status = run_parvelo(console, platform);
        EXPECT_EQ(full.written().size(), std::min(room, whole));
        if (room < whole) {
            EXPECT_EQ(status, 2);
            EXPECT_EQ(err.str(), std::string(std::strerror(ENOSPC)) + "\n");
        } else {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(err.str(), "");
        }
    }
}

}  // namespace
