// Data files and the report file in a folder of their own: creation, rewriting
// and cutting, appending, the report cut back after a refused write, and the stops
// on every kind of failure.

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "app/fatal.h"
#include "app/platform.h"

namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The stop that the action ends with, or nothing when it ends normally.
std::optional<FatalStop> stop_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const FatalStop& stop) {
        return stop;
    }
    return std::nullopt;
}

void expect_stop(const std::optional<FatalStop>& stop, const std::string& cause) {
    ASSERT_TRUE(stop.has_value()) << "no stop, expected: " << cause;
    EXPECT_EQ(stop->status, 2);
    EXPECT_EQ(stop->lines, std::vector<std::string>{cause});
}

// The unprivileged user nobody.
constexpr uid_t nobody = 65534;

// Runs the checks as a user who is not root, since root may write a read-only file
// or folder: directly when the test runs as such a user; as root in a child process
// that becomes nobody (who is first given the folder) and reports by its exit
// status, its failures printed where they happen.
void as_unprivileged_user(const std::filesystem::path& folder, const std::function<void()>& checks) {
    if (geteuid() != 0) {
        checks();
        return;
    }
    ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0) << std::strerror(errno);
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << std::strerror(errno);
    if (pid == 0) {
        if (setgroups(0, nullptr) == 0 && setresgid(nobody, nobody, nobody) == 0 &&
            setresuid(nobody, nobody, nobody) == 0 && geteuid() == nobody) {
            // Nothing may leave the child but by _exit: an exception that reached the
            // test framework here would run the remaining tests a second time, as
            // the unprivileged user.
            try {
                checks();
            } catch (const std::exception& error) {
                ADD_FAILURE() << "exception: " << error.what();
            } catch (...) {
                ADD_FAILURE() << "an exception that is no std::exception";
            }
        } else {
            ADD_FAILURE() << "cannot become the unprivileged user: " << std::strerror(errno);
        }
        std::cout.flush();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid) << std::strerror(errno);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged checks ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks failed as the unprivileged user (messages above)";
}

// Every test runs in an empty working directory of its own.
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        folder_ = fs::temp_directory_path() /
                  ("parvelo-files-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        // Give write permission back so that the folder can be removed.
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(folder_, ignored);
    }

    fs::path previous_;
    fs::path folder_;
};

TEST_F(Files, NewDataFileIsCreatedWithTheBytesWritten) {
    auto file = open_data_file_in_working_directory("data1");
    file->write(" 1.00000000\n");
    file->write(" 2.00000000\n");
    file->close();
    EXPECT_EQ(contents("data1"), " 1.00000000\n 2.00000000\n");
}

// The first line cuts the open file: under another name by then, the file still
// loses its old tail at once, before the close, and nothing is created under the
// name it was opened by.
TEST_F(Files, LongerDataFileIsCutByItsFirstLineThroughTheOpenFile) {
    put("data2", std::string(5000, 'x') + "\n");
    auto file = open_data_file_in_working_directory("data2");
    // Not emptied at the opening.
    EXPECT_EQ(fs::file_size("data2"), 5001u);
    fs::rename("data2", "moved");
    file->write("short\r\n");
    const std::string open_contents = contents("moved");
    EXPECT_EQ(open_contents, std::string("short\r\n").substr(0, open_contents.size()));
    file->write("second\r\n");
    file->close();
    EXPECT_EQ(contents("moved"), "short\r\nsecond\r\n");
    EXPECT_FALSE(fs::exists("data2"));
}

// A device has no length to cut: its writes and its close succeed.
TEST_F(Files, DataFileOnANullDeviceIsWrittenAndClosed) {
    auto file = open_data_file_in_working_directory("/dev/null");
    EXPECT_FALSE(stop_of([&] {
                     file->write(" 1.00000000\n");
                     file->close();
                 }).has_value());
}

TEST_F(Files, ReadOnlyDataFileStopsAtTheFirstWriteAndStaysUnchanged) {
    as_unprivileged_user(folder_, [] {
        put("data3", "old lines\n");
        fs::permissions("data3", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        auto file = open_data_file_in_working_directory("data3");
        expect_stop(stop_of([&] { file->write("new\n"); }), "Cannot write to file opened for READ");
        file.reset();
        EXPECT_EQ(contents("data3"), "old lines\n");
    });
}

TEST_F(Files, MissingFileInAFolderThatMayNotBeWrittenCannotBeOpened) {
    as_unprivileged_user(folder_, [] {
        fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
        expect_stop(stop_of([] { open_data_file_in_working_directory("data1"); }),
                    "Cannot open file 'data1': Permission denied");
        expect_stop(stop_of([] { open_report_file_in_working_directory("rezultat.txt"); }),
                    "Cannot open file 'rezultat.txt': Permission denied");
    });
}

TEST_F(Files, FolderNamedLikeTheFileCannotBeOpened) {
    fs::create_directory("data1");
    fs::create_directory("rezultat.txt");
    expect_stop(stop_of([] { open_data_file_in_working_directory("data1"); }),
                "Cannot open file 'data1': Is a directory");
    expect_stop(stop_of([] { open_report_file_in_working_directory("rezultat.txt"); }),
                "Cannot open file 'rezultat.txt': Is a directory");
}

// A full device refuses the bytes. A short write into a data file, which stdio
// buffers, is refused at the close; a long one already at the write. The report
// has no buffer: even its short write is refused at once. None passes as success.
TEST_F(Files, RefusedWritesStopWithTheSystemsText) {
    ASSERT_TRUE(fs::exists("/dev/full")) << "no /dev/full, which every Linux system has";
    const std::string disk_full = "No space left on device";

    auto short_data = open_data_file_in_working_directory("/dev/full");
    EXPECT_FALSE(stop_of([&] { short_data->write("one line\n"); }).has_value());
    expect_stop(stop_of([&] { short_data->close(); }), disk_full);

    auto short_report = open_report_file_in_working_directory("/dev/full");
    expect_stop(stop_of([&] { short_report->write("one line\n"); }), disk_full);

    for (const auto& open : {&open_data_file_in_working_directory,
                             &open_report_file_in_working_directory}) {
        auto long_write = open("/dev/full");
        expect_stop(stop_of([&] { long_write->write(std::string(1 << 20, 'x')); }), disk_full);
    }
}

TEST_F(Files, ReportIsCreatedThenAppended) {
    auto first = open_report_file_in_working_directory("rezultat.txt");
    first->write("\r\n first report\r\n");
    first->close();
    EXPECT_EQ(contents("rezultat.txt"), "\r\n first report\r\n");

    auto second = open_report_file_in_working_directory("rezultat.txt");
    second->write("\r\n second report\r\n");
    second->close();
    EXPECT_EQ(contents("rezultat.txt"), "\r\n first report\r\n\r\n second report\r\n");
}

TEST_F(Files, ReadOnlyReportStopsAtTheFirstWriteAndStaysUnchanged) {
    as_unprivileged_user(folder_, [] {
        put("rezultat.txt", "earlier report\n");
        fs::permissions("rezultat.txt", fs::perms::owner_read);
        auto file = open_report_file_in_working_directory("rezultat.txt");
        expect_stop(stop_of([&] { file->write("\n"); }), "Cannot write to file opened for READ");
        file.reset();
        EXPECT_EQ(contents("rezultat.txt"), "earlier report\n");
    });
}

// While it lives, this process may write files up to `bytes` long: a write past
// that fails with EFBIG ("File too large"), the signal for it being ignored as the
// program's process entry ignores it (these tests call the files without it).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previous_signal_ = signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, previous_.rlim_max};
        set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previous_signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return set_; }

private:
    rlimit previous_{};
    void (*previous_signal_)(int) = SIG_DFL;
    bool set_ = false;
};

// Three lines of a report go in, the fourth runs into the limit: the report is cut
// back through the open file, which by then has another name, and nothing comes
// back at the close of the stream, nor is a file created under the old name.
TEST_F(Files, ReportIsCutBackThroughTheOpenFileWhenAWriteIsRefused) {
    const std::string earlier = "\n earlier report\n";
    put("rezultat.txt", earlier);
    const std::string line = std::string(40, 'r') + "\n";
    std::optional<FatalStop> stop;
    {
        auto file = open_report_file_in_working_directory("rezultat.txt");
        fs::rename("rezultat.txt", "moved");
        const FileSizeLimit limit(earlier.size() + 3 * line.size() + 10);
        ASSERT_TRUE(limit.set()) << std::strerror(errno);
        stop = stop_of([&] {
            for (int n = 0; n < 4; ++n) file->write(line);
            file->close();
        });
        EXPECT_EQ(fs::file_size("moved"), earlier.size());
    }
    expect_stop(stop, "File too large");
    EXPECT_EQ(contents("moved"), earlier);
    EXPECT_FALSE(fs::exists("rezultat.txt"));
}

// A refused first write of a report into a missing file leaves it created and empty.
TEST_F(Files, NewReportWhoseFirstWriteIsRefusedStaysEmpty) {
    std::optional<FatalStop> stop;
    {
        auto file = open_report_file_in_working_directory("rezultat.txt");
        const FileSizeLimit limit(1);
        ASSERT_TRUE(limit.set()) << std::strerror(errno);
        stop = stop_of([&] { file->write("\n a report\n"); });
    }
    expect_stop(stop, "File too large");
    EXPECT_EQ(contents("rezultat.txt"), "");
}

}  // namespace
