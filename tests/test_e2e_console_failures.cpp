// A console that cannot be written: standard output on a full device, in a file
// that reaches the file-size limit, or in a pipe whose reader has quit. The program
// stops at the failing write with exit status 2 and the system's text on standard
// error, by no signal, and its files keep their rules: the data files hold whole
// calculations, rezultat.txt whole reports.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "screens.h"
#include "session.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;
namespace sc = e2e::screen;

// A design at 0.1 MHz (data files of 1400 and 2444 bytes), its report saved, the
// calculation done again at the same frequency and saved, once more, then the exit:
// 12536 bytes of transcript and three reports of 1643 bytes.
const std::string three_saves = lines({"1", "1", "0.1", "10", "10", "200", "200", "3000", "50", "100",
                                       "3", "1", "0.1", "3", "1", "0.1", "3", "5"});

// Nothing is written but what the program shows: the first prompt fails and the
// program stops before any file is opened.
TEST(ConsoleFailure, StandardOutputOnAFullDevice) {
    WorkFolder folder;
    Options options = typing(three_saves);
    options.stdout_file = "/dev/full";
    const Result r = run_parvelo(folder, options);
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.signal, 0) << r;
    EXPECT_EQ(r.status, 2) << r;
    EXPECT_EQ(r.err, std::string(std::strerror(ENOSPC)) + "\n");
    for (const char* name : {"data1", "data2", "data3", "rezultat.txt"}) EXPECT_FALSE(folder.exists(name)) << name;
    EXPECT_EQ(folder.commands(), std::vector<std::string>{"clear"});
}

// Standard output in a file under a limit of 8000 bytes, which the transcript
// reaches on the results screen shown again after the second save, while every data
// file and the two reports stay below it. The file holds the first 8000 bytes of the
// transcript, the data files are those of the last calculation, rezultat.txt holds
// the two reports saved and the third save never comes.
TEST(ConsoleFailure, StandardOutputInAFileAtTheFileSizeLimit) {
    WorkFolder unlimited;
    const Result full = run_parvelo(unlimited, typing(three_saves));
    ASSERT_EQ(full.status, 0) << full;
    const std::string report = unlimited.read("rezultat.txt");
    ASSERT_EQ(report.size() % 3, 0u);
    const std::string two_reports = report.substr(0, report.size() / 3 * 2);

    constexpr std::size_t limit = 8000;
    const std::size_t second_save = full.out.find(sc::saved, full.out.find(sc::saved) + 1);
    const std::size_t third_save = full.out.find(sc::saved, second_save + 1);
    ASSERT_LT(second_save, limit);
    ASSERT_GT(third_save, limit);
    ASSERT_LT(two_reports.size(), limit);
    for (const char* name : {"data1", "data2", "data3"}) ASSERT_LT(unlimited.read(name).size(), limit);

    WorkFolder folder;
    Options options = typing(three_saves);
    options.stdout_file = (folder.root() / "console.txt").string();
    options.file_size_limit = static_cast<long long>(limit);
    const Result r = run_parvelo(folder, options);
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.signal, 0) << r;
    EXPECT_EQ(r.status, 2) << r;
    EXPECT_EQ(r.err, std::string(std::strerror(EFBIG)) + "\n");
    EXPECT_TRUE(same_text(full.out.substr(0, limit), read_file(folder.root() / "console.txt")));
    for (const char* name : {"data1", "data2", "data3"}) EXPECT_EQ(folder.read(name), unlimited.read(name)) << name;
    EXPECT_EQ(folder.read("rezultat.txt"), two_reports);
}

// Standard output into a named pipe whose reader takes the first screen and quits
// before the first answer is typed: the next write fails with "Broken pipe". The
// answers come through a pipe of the test, after the reader has quit.
class ConsoleIntoAPipe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { signal(SIGPIPE, SIG_IGN); }   // a write to an ended program fails instead
};

TEST_F(ConsoleIntoAPipe, WhoseReaderQuitsIsARefusedWrite) {
    WorkFolder folder;
    const fs::path console = folder.root() / "console";
    ASSERT_EQ(mkfifo(console.c_str(), 0644), 0) << std::strerror(errno);
    // Opened before the program starts, so that the program's opening finds a reader,
    // and closed on exec, so that the program holds no reader's end of its own.
    const int reader = open(console.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0) << std::strerror(errno);

    std::string shown;
    Options options;
    options.stdout_file = console.string();
    options.timeout_seconds = 30;
    options.typist = [&](int fd) {
        // The first screen, up to the method prompt, then the reader quits.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!shown.ends_with(sc::method_prompt) && std::chrono::steady_clock::now() < deadline) {
            char buffer[4096];
            const ssize_t n = read(reader, buffer, sizeof buffer);
            if (n > 0) shown.append(buffer, static_cast<std::size_t>(n));
            else std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        close(reader);
        const std::string typed = lines({"1", "1", "0.1", "10", "10", "200", "200", "3000", "50", "100", "5"});
        const ssize_t n = write(fd, typed.data(), typed.size());
        return n < 0 ? std::size_t{0} : static_cast<std::size_t>(n);
    };
    const Result r = run_parvelo(folder, options);
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.signal, 0) << r;
    EXPECT_EQ(r.status, 2) << r;
    EXPECT_EQ(r.err, std::string(std::strerror(EPIPE)) + "\n");
    EXPECT_TRUE(shown.ends_with(sc::method_prompt)) << shown;
    EXPECT_FALSE(folder.exists("data1"));
}

}  // namespace
