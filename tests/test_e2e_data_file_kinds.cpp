// Data files that are not regular files: data1 as a named pipe that a reader
// empties while the program runs, and data1 as a link to /dev/null. Neither has a
// length or, the pipe, a position; the program writes their lines as they come and
// the session is the worked session at 7.1 MHz, byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "session.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// The worked design by method 1 with Rsr the geometric mean, then the exit.
const std::string worked = lines({"1", "1", "7.1", "10", "10", "200", "200", "3000", "50", "100", "5"});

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

// Reads a named pipe from a thread of the test until the program has ended. The
// pipe is opened before the program starts, without waiting for a writer, so that
// nothing waits on a program that never opens it; once the program has ended, what
// is left in the pipe is read and the reader stops.
class PipeReader {
public:
    explicit PipeReader(const fs::path& pipe) : fd_(open(pipe.c_str(), O_RDONLY | O_NONBLOCK)) {
        if (fd_ < 0) throw std::runtime_error(std::string("cannot open the pipe: ") + std::strerror(errno));
        thread_ = std::thread([this] { drain(); });
    }
    ~PipeReader() {
        stop();
        close(fd_);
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
        while (true) {
            // Read after the end was seen: an empty pipe then has nothing more to come.
            const bool ended = ended_;
            const ssize_t n = read(fd_, buffer, sizeof buffer);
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
    }

    int fd_;
    std::atomic<bool> ended_{false};
    std::string bytes_;
    std::thread thread_;
};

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
