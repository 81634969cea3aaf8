// Data files and the report file in a folder of their own: creation, rewriting
// and cutting, appending, and the stops on every kind of failure.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

bool privileged() { return geteuid() == 0; }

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

TEST_F(Files, LongerDataFileIsCutAfterTheLastByteWritten) {
    put("data2", std::string(5000, 'x') + "\n");
    auto file = open_data_file_in_working_directory("data2");
    // Not emptied at the opening.
    EXPECT_EQ(fs::file_size("data2"), 5001u);
    file->write("short\r\n");
    file->close();
    EXPECT_EQ(contents("data2"), "short\r\n");
}

TEST_F(Files, ReadOnlyDataFileStopsAtTheFirstWriteAndStaysUnchanged) {
    if (privileged()) {
        GTEST_SKIP() << "running as root, who may write a read-only file; "
                        "the end-to-end tests run this case as an unprivileged user";
    }
    put("data3", "old lines\n");
    fs::permissions("data3", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto file = open_data_file_in_working_directory("data3");
    expect_stop(stop_of([&] { file->write("new\n"); }), "Cannot write to file opened for READ");
    file.reset();
    EXPECT_EQ(contents("data3"), "old lines\n");
}

TEST_F(Files, MissingFileInAFolderThatMayNotBeWrittenCannotBeOpened) {
    if (privileged()) {
        GTEST_SKIP() << "running as root, who may write any folder; "
                        "the end-to-end tests run this case as an unprivileged user";
    }
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    expect_stop(stop_of([] { open_data_file_in_working_directory("data1"); }),
                "Cannot open file 'data1': Permission denied");
    expect_stop(stop_of([] { open_report_file_in_working_directory("rezultat.txt"); }),
                "Cannot open file 'rezultat.txt': Permission denied");
}

TEST_F(Files, FolderNamedLikeTheFileCannotBeOpened) {
    fs::create_directory("data1");
    fs::create_directory("rezultat.txt");
    expect_stop(stop_of([] { open_data_file_in_working_directory("data1"); }),
                "Cannot open file 'data1': Is a directory");
    expect_stop(stop_of([] { open_report_file_in_working_directory("rezultat.txt"); }),
                "Cannot open file 'rezultat.txt': Is a directory");
}

// A full device refuses the bytes: a short write that stdio buffers is refused
// at the close, a long one already at the write; neither passes as success.
TEST_F(Files, RefusedWritesStopWithTheSystemsText) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    const std::string disk_full = "No space left on device";
    for (const auto& open : {&open_data_file_in_working_directory,
                             &open_report_file_in_working_directory}) {
        auto short_write = open("/dev/full");
        EXPECT_FALSE(stop_of([&] { short_write->write("one line\n"); }).has_value());
        expect_stop(stop_of([&] { short_write->close(); }), disk_full);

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
    if (privileged()) {
        GTEST_SKIP() << "running as root, who may write a read-only file; "
                        "the end-to-end tests run this case as an unprivileged user";
    }
    put("rezultat.txt", "earlier report\n");
    fs::permissions("rezultat.txt", fs::perms::owner_read);
    auto file = open_report_file_in_working_directory("rezultat.txt");
    expect_stop(stop_of([&] { file->write("\n"); }), "Cannot write to file opened for READ");
    file.reset();
    EXPECT_EQ(contents("rezultat.txt"), "earlier report\n");
}

}  // namespace
