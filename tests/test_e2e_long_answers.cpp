// Answers of hundreds of megabytes on one line, typed into the real program through
// a pipe while it reads: at both menus of the start, at real questions and at the
// menu after the calculation. The program runs with an address space far smaller
// than one such line, and the session must go on exactly as with the short answers:
// the same transcript, data files, commands and report.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "session.h"

// An AddressSanitizer build reserves terabytes of address space for itself, so no
// bound on the address space can be set for it; there the same sessions run without
// the bound, and the resident size tells that the lines were not kept.
#if defined(__SANITIZE_ADDRESS__)
#define E2E_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define E2E_OWN_ALLOCATOR 1
#endif
#endif

namespace {

using namespace e2e;

#ifdef E2E_OWN_ALLOCATOR
constexpr bool address_space_bound = false;
#else
constexpr bool address_space_bound = true;
#endif

// The address space of the program: about 6 MB is what a whole session needs, and
// one long answer line is fifty times this bound.
constexpr rlim_t address_space_limit = 64u << 20;
constexpr std::size_t long_line = 300000000;   // characters of filler in a long answer

// A piece of the typed input: a text, then `count` copies of `fill`.
struct Piece {
    std::string text;
    char fill = ' ';
    std::size_t count = 0;
};

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
    int signal = 0;
    bool timed_out = false;
    long max_rss_kb = 0;     // the peak resident size of the program
    std::size_t typed = 0;   // bytes of input that the program took before it ended
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "status " << o.status << ", signal " << o.signal << (o.timed_out ? ", timed out" : "")
              << ", stderr " << visible(o.err);
}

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

// Runs the program in the working folder with the stand-in commands first on PATH,
// the pieces typed through a pipe, and the address space bound where it can be set.
Outcome run_typed(const WorkFolder& folder, const std::vector<Piece>& pieces, int timeout_seconds = 60) {
    std::vector<std::string> env;
    std::string path = folder.bin().string();
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("PATH=", 0) == 0) {
            path += ':';
            path += entry.substr(5);
        } else if (entry.rfind("LD_PRELOAD=", 0) != 0) {
            env.push_back(entry);
        }
    }
    if (path == folder.bin().string()) path += ":/usr/local/bin:/usr/bin:/bin";
    env.push_back("PATH=" + path);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = PARVELO_EXE;
    char* argv[] = {exe.data(), nullptr};

    int in_pipe[2];
    int out_pipe[2];
    int err_pipe[2];
    if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        setpgid(0, 0);
        if (address_space_bound) {
            const rlimit bound{address_space_limit, address_space_limit};
            if (setrlimit(RLIMIT_AS, &bound) != 0) _exit(125);
        }
        dup2(in_pipe[0], 0);
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        if (chdir(folder.path().c_str()) != 0) _exit(126);
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    setpgid(pid, pid);
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);

    Outcome outcome;
    std::thread typist([&] {
        outcome.typed = feed(in_pipe[1], pieces);
        close(in_pipe[1]);
    });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    int open_pipes = 2;
    while (open_pipes > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(-pid, SIGKILL);
            outcome.timed_out = true;
            break;
        }
        const int ready = poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? outcome.out : outcome.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) close(p.fd);

    int wstatus = 0;
    rusage usage{};
    while (wait4(pid, &wstatus, 0, &usage) < 0 && errno == EINTR) {
    }
    typist.join();   // the pipe has no reader any more, so the typist has stopped
    if (WIFEXITED(wstatus)) outcome.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) outcome.signal = WTERMSIG(wstatus);
    outcome.max_rss_kb = usage.ru_maxrss;
    return outcome;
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
        if (line.find("Дата:") == std::string::npos) kept += line + "\n";
    }
    return kept;
}

struct Session {
    std::string out;
    std::string err;
    int status;
    std::vector<std::string> files;   // data1, data2, data3, the undated report, commands.log
};

Session session_of(const WorkFolder& folder, const Outcome& o) {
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
    const Outcome short_run = run_typed(short_folder, short_answers);
    ASSERT_FALSE(short_run.timed_out) << short_run;
    ASSERT_EQ(short_run.status, 0) << short_run;
    ASSERT_EQ(short_run.err, "");
    const Session expected = session_of(short_folder, short_run);
    ASSERT_NE(expected.files[3], "<missing>\n") << "the short session saved no report";

    WorkFolder long_folder;
    const auto start = std::chrono::steady_clock::now();
    const Outcome long_run = run_typed(long_folder, long_answers);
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
