// Answers of hundreds of megabytes on one line, typed into the real program through
// a pipe while it reads: at both menus of the start, at real questions and at the
// menu after the calculation. The program runs with an address space far smaller
// than one such line, and the session must go on exactly as with the short answers:
// the same transcript, data files, commands and report.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

#include "screens.h"
#include "session.h"

namespace {

using namespace e2e;

// Under the sanitizer no bound on the address space can be set: there the same
// sessions run without it, and the resident size tells that no line was kept.
#ifdef E2E_ADDRESS_SANITIZER
constexpr bool address_space_bound = false;
#else
constexpr bool address_space_bound = true;
#endif

// The address space of the program: about 6 MB is what a whole session needs, and
// one long answer line is fifty times this bound.
constexpr long long address_space_limit = 64ll << 20;
constexpr std::size_t long_line = 300000000;   // characters of filler in a long answer

// A piece of the typed input: a text, then `count` copies of `fill`.
struct Piece {
    std::string text;
    char fill = ' ';
    std::size_t count = 0;
};

// Writes the pieces into the pipe, the fillers made a block at a time, never whole.
// Stops when the program has closed its end.
std::size_t feed(int fd, const std::vector<Piece>& pieces) {
    std::size_t written = 0;
    auto put = [&](const char* p, std::size_t n) {
        while (n > 0) {
            const ssize_t w = write(fd, p, n);
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;   // the program ended before it read everything
            }
            p += w;
            n -= static_cast<std::size_t>(w);
            written += static_cast<std::size_t>(w);
        }
        return true;
    };
    std::vector<char> block(1 << 20);
    for (const Piece& piece : pieces) {
        if (!put(piece.text.data(), piece.text.size())) return written;
        std::fill(block.begin(), block.end(), piece.fill);
        for (std::size_t left = piece.count; left > 0;) {
            const std::size_t n = std::min(left, block.size());
            if (!put(block.data(), n)) return written;
            left -= n;
        }
    }
    return written;
}

// Runs the program in the working folder with the pieces typed through a pipe, and
// the address space bound where it can be set.
Result run_typed(const WorkFolder& folder, const std::vector<Piece>& pieces) {
    Options options;
    options.typist = [&pieces](int fd) { return feed(fd, pieces); };
    if (address_space_bound) options.address_space_limit = address_space_limit;
    return run_parvelo(folder, options);
}

std::size_t typed_size(const std::vector<Piece>& pieces) {
    std::size_t n = 0;
    for (const Piece& p : pieces) n += p.text.size() + p.count;
    return n;
}

// The report without its date line, the one line that may change between two runs.
std::string undated(const std::string& report) {
    std::string kept;
    for (const std::string& line : split_lines(report)) {
        if (line.find(screen::report_date) == std::string::npos) kept += line + "\n";
    }
    return kept;
}

struct Session {
    std::string out;
    std::string err;
    int status;
    std::vector<std::string> files;   // data1, data2, data3, the undated report, commands.log
};

Session session_of(const WorkFolder& folder, const Result& o) {
    Session s{o.out, o.err, o.status, {}};
    for (const char* name : {"data1", "data2", "data3", "rezultat.txt", "commands.log"}) {
        const std::string bytes = folder.exists(name) ? folder.read(name) : std::string("<missing>");
        s.files.push_back(std::string(name) == "rezultat.txt" ? undated(bytes) : bytes);
    }
    return s;
}

class LongAnswers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { signal(SIGPIPE, SIG_IGN); }   // a write to an ended program fails instead
};

// The worked design at 7.1 MHz by method 1 with the first rule for Rsr, its report
// saved, then the exit; the last answer has no line end. The long form puts the
// answers at the method menu after 300 MB of blanks, at the rule menu before a
// blank and 300 MB of text, F before a blank and text, Rvh as 0000003000 followed by
// 300 MB of zeros (which would make it far too large if they counted), the save
// before a TAB and text, and the exit after 300 MB of blanks.
TEST_F(LongAnswers, SessionGoesOnAsWithShortAnswers) {
    const std::vector<Piece> short_answers = {
        {"1\n"}, {"1\n"}, {"7.1\n"}, {"10\n10\n200\n200\n"}, {"3000\n"}, {"50\n100\n"}, {"3\n"}, {"5"},
    };
    const std::vector<Piece> long_answers = {
        {"", ' ', long_line},   {"1\n"},
        {"1 ", 'x', long_line}, {"\n"},
        {"7.1 ", 'x', long_line}, {"\n"},
        {"10\n10\n200\n200\n"},
        {"0000003000", '0', long_line}, {"\r\n"},
        {"50\n100\n"},
        {"3\t", 'x', long_line}, {"\n"},
        {"", ' ', long_line},   {"5"},
    };

    WorkFolder short_folder;
    const Result short_run = run_typed(short_folder, short_answers);
    ASSERT_FALSE(short_run.timed_out) << short_run;
    ASSERT_EQ(short_run.status, 0) << short_run;
    ASSERT_EQ(short_run.err, "");
    const Session expected = session_of(short_folder, short_run);
    ASSERT_NE(expected.files[3], "<missing>\n") << "the short session saved no report";

    WorkFolder long_folder;
    const auto start = std::chrono::steady_clock::now();
    const Result long_run = run_typed(long_folder, long_answers);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_FALSE(long_run.timed_out) << long_run;
    const Session got = session_of(long_folder, long_run);
    EXPECT_EQ(got.status, expected.status) << long_run;
    EXPECT_EQ(got.err, expected.err);
    EXPECT_TRUE(same_text(expected.out, got.out));
    const char* names[] = {"data1", "data2", "data3", "rezultat.txt", "commands.log"};
    for (std::size_t i = 0; i < expected.files.size(); ++i) {
        EXPECT_TRUE(same_text(expected.files[i], got.files[i])) << names[i];
    }
    EXPECT_EQ(long_run.typed, typed_size(long_answers)) << "the program did not read all it was typed";

    // Not one line was kept: the program stayed far below the length of one.
    EXPECT_LT(static_cast<std::size_t>(long_run.max_rss_kb) * 1024, long_line / 4);
    const std::string peak = std::to_string(long_run.max_rss_kb) + " kB with lines of " +
                             std::to_string(long_line) + " characters (short answers: " +
                             std::to_string(short_run.max_rss_kb) + " kB)";
    RecordProperty("peak_resident_size", peak);
    std::cout << "peak resident size " << peak << ", " << seconds << " s for "
              << typed_size(long_answers) << " bytes typed"
              << (address_space_bound ? ", address space bound 64 MB" : ", no address space bound") << '\n';
}

}  // namespace
