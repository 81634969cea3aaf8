// Data files that are not regular files: data1 as a named pipe that a reader
// empties while the program runs, and data1 as a link to /dev/null. Neither has a
// length or, the pipe, a position; the program writes their lines as they come and
// the session is the one with a regular data1, byte for byte. The program opens a
// named pipe for writing alone, so a reader that quits early makes the next write
// fail ("Broken pipe", exit status 2) instead of leaving the program waiting for
// ever on a full pipe, and a named pipe that may only be read is not opened at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "screens.h"
#include "session.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// The worked design by method 1 with Rsr the geometric mean, then the exit.
const std::string worked = lines({"1", "1", "7.1", "10", "10", "200", "200", "3000", "50", "100", "5"});
// A design at 150 MHz whose data1 (3819 lines, 133665 bytes) is about twice what a
// pipe holds, so that its writer must wait for the reader.
const std::string largest = lines({"1", "1", "150", "2.5", "2.5", "200", "200", "300", "50", "100", "5"});

std::string golden(const std::string& name) { return read_file(fs::path(E2E_GOLDEN_DIR) / name); }

// The worked session as it runs with data1 a regular file: status 0, nothing on
// standard error, the transcript and data2, data3 of the golden files, the commands
// in their order.
void expect_worked_session(const WorkFolder& folder, const Result& r) {
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(same_text(golden("method1_rule1.stdout"), r.out));
    EXPECT_TRUE(same_text(golden("method1_rule1.data2"), folder.read("data2")));
    EXPECT_TRUE(same_text(golden("method1_rule1.data3"), folder.read("data3")));
    EXPECT_EQ(folder.commands(),
              (std::vector<std::string>{"clear", "clear", "gnuplot -p plot.plt", "clear", "clear"}));
}

// Reads a named pipe from a thread of the test until the program has ended, or
// until it has taken `wanted` bytes, when it closes its end and quits. The pipe is
// opened before the program starts, without waiting for a writer, so that nothing
// waits on a program that never opens it, and closed on exec, so that the program
// does not hold a reader's end of its own; once the program has ended, what is left
// in the pipe is read and the reader stops.
class PipeReader {
public:
    explicit PipeReader(const fs::path& pipe, std::size_t wanted = std::string::npos)
        : fd_(open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), wanted_(wanted) {
        if (fd_ < 0) throw std::runtime_error(std::string("cannot open the pipe: ") + std::strerror(errno));
        thread_ = std::thread([this] { drain(); });
    }
    ~PipeReader() {
        stop();
        if (fd_ >= 0) close(fd_);
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    // Everything read, once the program has ended.
    const std::string& bytes_after_the_end() {
        stop();
        return bytes_;
    }

private:
    void stop() {
        ended_ = true;
        if (thread_.joinable()) thread_.join();
    }

    void drain() {
        char buffer[65536];
        while (bytes_.size() < wanted_) {
            // Read after the end was seen: an empty pipe then has nothing more to come.
            const bool ended = ended_;
            const std::size_t room = std::min(sizeof buffer, wanted_ - bytes_.size());
            const ssize_t n = read(fd_, buffer, room);
            if (n > 0) {
                bytes_.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR) return;
            if (ended) return;
            // Nothing yet (EAGAIN), or no writer at the moment (0, which poll would
            // report at once): wait a little.
            pollfd ready{fd_, POLLIN, 0};
            if (n < 0) poll(&ready, 1, 50);
            else std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Enough: the reader quits, as `head -c` does.
        close(fd_);
        fd_ = -1;
    }

    int fd_;
    std::size_t wanted_;
    std::atomic<bool> ended_{false};
    std::string bytes_;
    std::thread thread_;
};

// data1 of a session run in a folder of its own with every file regular.
std::string regular_data1(const std::string& typed) {
    WorkFolder folder;
    const Result r = run_parvelo(folder, typing(typed));
    if (r.status != 0) throw std::runtime_error("the session with a regular data1 failed");
    return folder.read("data1");
}

// The reader gets every line of data1, byte for byte those of a regular data1.
TEST(DataFileNotRegular, NamedPipeWithAReaderTakesEveryLine) {
    WorkFolder folder;
    ASSERT_EQ(mkfifo(folder.file("data1").c_str(), 0644), 0) << std::strerror(errno);
    PipeReader reader(folder.file("data1"));
    const Result r = run_parvelo(folder, typing(worked));
    expect_worked_session(folder, r);
    EXPECT_TRUE(same_text(golden("method1_rule1.data1"), reader.bytes_after_the_end()));
    EXPECT_TRUE(fs::is_fifo(folder.file("data1")));
}

// The largest sweep, twice what the pipe holds, reaches the reader whole.
TEST(DataFileNotRegular, NamedPipeWithAReaderTakesEveryLineOfTheLargestSweep) {
    const std::string expected = regular_data1(largest);
    ASSERT_EQ(expected.size(), 3819u * 35u);
    WorkFolder folder;
    ASSERT_EQ(mkfifo(folder.file("data1").c_str(), 0644), 0) << std::strerror(errno);
    PipeReader reader(folder.file("data1"));
    const Result r = run_parvelo(folder, typing(largest));
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(same_text(expected, reader.bytes_after_the_end()));
    EXPECT_TRUE(fs::exists(folder.file("data2")));
    EXPECT_TRUE(fs::exists(folder.file("data3")));
}

// A reader that takes 100 bytes and quits, as `head -c100 data1` does: the write
// after it fails, and the program stops with the system's text, by no signal and
// without waiting on the full pipe. Nothing after data1 is begun.
TEST(DataFileNotRegular, NamedPipeWhoseReaderQuitsIsARefusedWrite) {
    const std::string expected = regular_data1(largest);
    WorkFolder folder;
    ASSERT_EQ(mkfifo(folder.file("data1").c_str(), 0644), 0) << std::strerror(errno);
    PipeReader reader(folder.file("data1"), 100);
    Options options = typing(largest);
    options.timeout_seconds = 30;
    const Result r = run_parvelo(folder, options);
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.signal, 0) << r;
    EXPECT_EQ(r.status, 2) << r;
    EXPECT_EQ(r.err, std::string(std::strerror(EPIPE)) + "\n");
    EXPECT_EQ(reader.bytes_after_the_end(), expected.substr(0, 100));
    EXPECT_TRUE(r.out.ends_with(screen::ask_Pvh)) << r;
    EXPECT_FALSE(folder.exists("data2"));
    EXPECT_EQ(folder.commands(), (std::vector<std::string>{"clear", "clear"}));
}

// A named pipe that may not be written is not opened for reading either, which
// would wait for a writer for ever: its first line stops the program as for any
// data file that may only be read. Root may write it, so the session runs as an
// unprivileged user.
TEST(DataFileNotRegular, NamedPipeThatMayOnlyBeReadStopsAtItsFirstLine) {
    std::string why;
    if (!unprivileged_prefix(why)) FAIL() << "cannot run as an unprivileged user: " << why;
    WorkFolder folder;
    ASSERT_EQ(mkfifo(folder.file("data1").c_str(), 0444), 0) << std::strerror(errno);
    folder.hand_to_unprivileged();
    Options options = typing(worked);
    options.unprivileged = true;
    options.timeout_seconds = 30;
    const Result r = run_parvelo(folder, options);
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.status, 2) << r;
    EXPECT_EQ(r.err, "Cannot write to file opened for READ\n");
    EXPECT_TRUE(fs::is_fifo(folder.file("data1")));
    EXPECT_FALSE(folder.exists("data2"));
}

// The device takes every line; the link stays as it was.
TEST(DataFileNotRegular, LinkToTheNullDevice) {
    WorkFolder folder;
    fs::create_symlink("/dev/null", folder.file("data1"));
    const Result r = run_parvelo(folder, typing(worked));
    expect_worked_session(folder, r);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.file("data1"))));
    EXPECT_EQ(fs::read_symlink(folder.file("data1")), fs::path("/dev/null"));
}

}  // namespace
