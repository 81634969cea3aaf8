// The stops of the real program on files and memory: a report file that cannot be
// opened or written, a data file that may only be read (by its mode or on a
// read-only file system) or that grows past the file-size limit, a sweep table that
// cannot be obtained. Each ends the program with its exit status and its cause on
// standard error, after everything that went to standard output. And under a
// file-size limit, the commands that the program runs meet the limit's signal as
// from the user's shell.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "layout.h"
#include "screens.h"
#include "session.h"

// The failing allocator is a preloaded library, which cannot take the place of the
// sanitizer's allocator: the memory stops are shown by the ordinary build.
#ifdef E2E_ADDRESS_SANITIZER
#define SKIP_WITHOUT_PRELOADED_ALLOCATOR() \
    GTEST_SKIP() << "the sanitizer's allocator cannot be replaced by the preloaded one"
#else
#define SKIP_WITHOUT_PRELOADED_ALLOCATOR() static_cast<void>(0)
#endif

namespace {

using namespace e2e;
namespace fs = std::filesystem;
namespace sc = e2e::screen;

// The worked design at 7.1 MHz, then the save of its report.
const std::string worked_then_save =
    lines({"1", "1", "7.1", "10", "10", "200", "200", "3000", "50", "100", "3", "5"});
// The worked design alone, ended by choice 5.
const std::string worked = lines({"1", "1", "7.1", "10", "10", "200", "200", "3000", "50", "100", "5"});
// The largest sweeps, at 150 MHz: 3819, 4000 and 4000 lines in the data files.
const std::string largest = lines({"1", "1", "150", "2.51", "2.51", "200", "200", "100", "50", "100", "5"});

// A stop: its status, no hang, standard error holding `cause`; run again with both
// streams in one pipe, the error lines come after all of standard output.
void expect_stop(const WorkFolder& folder, const Options& options, const Result& r, int status,
                 const std::string& cause) {
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.status, status) << r;
    EXPECT_NE(r.err.find(cause), std::string::npos) << r;
    EXPECT_TRUE(r.err.ends_with("\n")) << r;
    Options merged = options;
    merged.merge_stderr = true;
    const Result both = run_parvelo(folder, merged);
    EXPECT_EQ(both.status, status) << both;
    EXPECT_EQ(both.out, r.out + r.err);
}

TEST(ReportFile, NamedLikeADirectory) {
    WorkFolder folder;
    std::filesystem::create_directory(folder.file("rezultat.txt"));
    const Options options{.input = worked_then_save};
    const Result r = run_parvelo(folder, options);
    EXPECT_EQ(r.err, std::string("Cannot open file 'rezultat.txt': ") + std::strerror(EISDIR) + "\n");
    // the save never got as far as its confirmation
    EXPECT_TRUE(r.out.ends_with(sc::menu()));
    EXPECT_EQ(r.out.find(sc::saved), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("rezultat.txt")));
    expect_stop(folder, options, r, 2, "Cannot open file 'rezultat.txt': ");
}

TEST(ReportFile, OnAFullDisk) {
    WorkFolder folder;
    std::filesystem::create_symlink("/dev/full", folder.file("rezultat.txt"));
    const Options options{.input = worked_then_save};
    const Result r = run_parvelo(folder, options);
    EXPECT_EQ(count_lines(r.err), 1u) << r;
    EXPECT_EQ(r.out.find(sc::saved), std::string::npos);
    expect_stop(folder, options, r, 2, std::strerror(ENOSPC));
}

TEST(ReportFile, ReadOnlyForAnUnprivilegedUser) {
    std::string why;
    if (!unprivileged_prefix(why)) FAIL() << "cannot run as an unprivileged user: " << why;
    WorkFolder folder;
    const std::string earlier = "an earlier report\n";
    folder.write("rezultat.txt", earlier);
    chmod(folder.file("rezultat.txt").c_str(), 0444);
    folder.hand_to_unprivileged();
    const Options options{.input = worked_then_save, .unprivileged = true};
    const Result r = run_parvelo(folder, options);
    EXPECT_EQ(folder.read("rezultat.txt"), earlier);
    expect_stop(folder, options, r, 2, "Cannot write to file opened for READ");
}

// rezultat.txt on a read-only file system, which refuses root too: the save stops
// at the report's first write, before its confirmation, and the file keeps its bytes.
TEST(ReportFile, OnAReadOnlyFileSystem) {
    std::string why;
    if (!read_only_mounts_possible(why)) FAIL() << "cannot put a file on a read-only file system: " << why;
    WorkFolder folder;
    const std::string earlier = "an earlier report\n";
    folder.write("rezultat.txt", earlier);
    const Options options{.input = worked_then_save, .read_only_files = {"rezultat.txt"}};
    const Result r = run_parvelo(folder, options);
    EXPECT_EQ(r.err, "Cannot write to file opened for READ\n");
    EXPECT_EQ(folder.read("rezultat.txt"), earlier);
    EXPECT_TRUE(r.out.ends_with(sc::menu()));
    EXPECT_EQ(r.out.find(sc::saved), std::string::npos);
    expect_stop(folder, options, r, 2, "Cannot write to file opened for READ");
}

// data1 is written, data2 may only be read: the program stops at its first line,
// data2 keeps its bytes, data3 is not begun and nothing is plotted. Root may write
// a read-only file, so the session runs as an unprivileged user.
TEST(DataFile, ReadOnlyDataTwo) {
    std::string why;
    if (!unprivileged_prefix(why)) FAIL() << "cannot run as an unprivileged user: " << why;
    WorkFolder folder;
    const std::string earlier = "   1.00000000       2.00000000       3.00000000    \n";
    folder.write("data2", earlier);
    chmod(folder.file("data2").c_str(), 0444);
    folder.hand_to_unprivileged();
    const Options options{.input = worked, .unprivileged = true};
    const Result r = run_parvelo(folder, options);
    EXPECT_EQ(r.err, "Cannot write to file opened for READ\n");
    EXPECT_TRUE(data_file(folder.read("data1"), 993, 2));
    struct stat written {};
    ASSERT_EQ(stat(folder.file("data1").c_str(), &written), 0);
    if (geteuid() == 0) {
        EXPECT_EQ(written.st_uid, nobody_id) << "the session did not run unprivileged";
    }
    EXPECT_EQ(folder.read("data2"), earlier);
    EXPECT_FALSE(folder.exists("data3"));
    EXPECT_EQ(folder.commands(), (std::vector<std::string>{"clear", "clear"}));
    // the dialogue up to the power question and not a line more
    EXPECT_TRUE(r.out.ends_with(sc::ask_Pvh));
    expect_stop(folder, options, r, 2, "Cannot write to file opened for READ");
}

// Each data file in turn on a read-only file system, which refuses root too: the
// program stops at its first line, the files before it are written whole, it keeps
// its bytes, the files after it are not begun and nothing is plotted.
TEST(DataFile, OnAReadOnlyFileSystem) {
    std::string why;
    if (!read_only_mounts_possible(why)) FAIL() << "cannot put a file on a read-only file system: " << why;
    struct DataFileOfWorked {
        std::string name;
        std::size_t lines;
        std::size_t numbers;
    };
    const std::vector<DataFileOfWorked> files = {{"data1", 993, 2}, {"data2", 1158, 3}, {"data3", 1158, 3}};
    const std::string earlier = "   1.00000000       2.00000000       3.00000000    \n";
    for (std::size_t read_only = 0; read_only < files.size(); ++read_only) {
        SCOPED_TRACE(files[read_only].name + " on a read-only file system");
        WorkFolder folder;
        folder.write(files[read_only].name, earlier);
        const Options options{.input = worked, .read_only_files = {files[read_only].name}};
        const Result r = run_parvelo(folder, options);
        EXPECT_EQ(r.err, "Cannot write to file opened for READ\n");
        for (std::size_t k = 0; k < read_only; ++k)
            EXPECT_TRUE(data_file(folder.read(files[k].name), files[k].lines, files[k].numbers)) << files[k].name;
        EXPECT_EQ(folder.read(files[read_only].name), earlier);
        for (std::size_t k = read_only + 1; k < files.size(); ++k)
            EXPECT_FALSE(folder.exists(files[k].name)) << files[k].name;
        EXPECT_EQ(folder.commands(), (std::vector<std::string>{"clear", "clear"}));
        EXPECT_TRUE(r.out.ends_with(sc::ask_Pvh));
        expect_stop(folder, options, r, 2, "Cannot write to file opened for READ");
    }
}

TEST(DataFile, NamedLikeADirectory) {
    WorkFolder folder;
    std::filesystem::create_directory(folder.file("data3"));
    const Options options{.input = worked};
    const Result r = run_parvelo(folder, options);
    EXPECT_EQ(r.err, std::string("Cannot open file 'data3': ") + std::strerror(EISDIR) + "\n");
    EXPECT_TRUE(data_file(folder.read("data1"), 993, 2));
    EXPECT_TRUE(data_file(folder.read("data2"), 1158, 3));
    EXPECT_EQ(folder.commands(), (std::vector<std::string>{"clear", "clear"}));
    expect_stop(folder, options, r, 2, "Cannot open file 'data3': ");
}

TEST(DataFile, OnAFullDisk) {
    WorkFolder folder;
    std::filesystem::create_symlink("/dev/full", folder.file("data1"));
    const Options options{.input = worked};
    const Result r = run_parvelo(folder, options);
    EXPECT_FALSE(folder.exists("data2"));
    expect_stop(folder, options, r, 2, std::strerror(ENOSPC));
}

// The worked design after the largest one, in the same folder. Each data file is
// cut by its first line: without a limit the files equal those of the worked design
// alone. Under a file-size limit that data2 reaches after 945 of its 1158 lines of
// 52 bytes and 30 bytes of the next, the program stops with the system's text, not
// by the signal of the limit: data1 is the new one, data2 holds the new bytes up to
// the limit and nothing of the old, and data3, never opened, keeps the lines of the
// largest design.
TEST(DataFile, ShorterDesignAfterALongerOneKeepsNothingOfItEvenWhenAWriteFails) {
    WorkFolder fresh;
    const Result alone = run_parvelo(fresh, typing(worked));
    ASSERT_EQ(alone.status, 0) << alone;
    const std::string data1 = fresh.read("data1"), data2 = fresh.read("data2"), data3 = fresh.read("data3");
    ASSERT_TRUE(data_file(data1, 993, 2));
    ASSERT_TRUE(data_file(data2, 1158, 3));
    ASSERT_TRUE(data_file(data3, 1158, 3));

    constexpr long long inside_data2 = 945 * 52 + 30;
    ASSERT_GT(inside_data2, static_cast<long long>(data1.size()));
    ASSERT_LT(inside_data2, static_cast<long long>(data2.size()));

    for (const long long limit : {-1LL, inside_data2}) {
        SCOPED_TRACE("file-size limit " + std::to_string(limit));
        WorkFolder folder;
        const Result first = run_parvelo(folder, typing(largest));
        ASSERT_EQ(first.status, 0) << first;
        const std::string old3 = folder.read("data3");
        ASSERT_TRUE(data_file(folder.read("data1"), 3819, 2));
        ASSERT_TRUE(data_file(folder.read("data2"), 4000, 3));
        ASSERT_TRUE(data_file(old3, 4000, 3));

        Options options = typing(worked);
        options.file_size_limit = limit;
        const Result r = run_parvelo(folder, options);
        EXPECT_FALSE(r.timed_out) << r;
        EXPECT_EQ(folder.read("data1"), data1);
        if (limit < 0) {
            EXPECT_EQ(r.status, 0) << r;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(folder.read("data2"), data2);
            EXPECT_EQ(folder.read("data3"), data3);
        } else {
            EXPECT_EQ(r.status, 2) << r;
            EXPECT_EQ(r.err, std::string(std::strerror(EFBIG)) + "\n");
            EXPECT_TRUE(same_text(data2.substr(0, static_cast<std::size_t>(limit)), folder.read("data2")));
            EXPECT_EQ(folder.read("data3"), old3);
        }
    }
}

// The program does not let the signal of a file-size limit end it, but a command
// that it runs starts as from the user's shell, with that signal at its default
// action: the plotting command here writes past the limit and is ended by the
// signal, which its shell reports as the status 128 + SIGXFSZ, while the program,
// whose files fit under the limit, goes on to its normal end. A command that got the
// program's ignore would see a refused write instead and end with status 1.
TEST(Command, MeetsTheSignalOfAFileSizeLimitAtItsDefaultAction) {
    WorkFolder folder;
    constexpr long long limit = 80000;   // above data2 and data3 (60216 bytes each)
    const fs::path plot = folder.bin() / "gnuplot";
    write_file(plot,
               "#!/bin/sh\n"
               "# writes 100000 bytes, past the limit, and notes how that ended\n"
               "sh -c 'head -c 100000 /dev/zero > plot.big' 2>/dev/null\n"
               "echo $? > plot.status\n");
    fs::permissions(plot, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    Options options = typing(worked);
    options.file_size_limit = limit;
    const Result r = run_parvelo(folder, options);
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(folder.read("plot.status"), std::to_string(128 + SIGXFSZ) + "\n");
    EXPECT_EQ(fs::file_size(folder.file("plot.big")), static_cast<std::uintmax_t>(limit));
    EXPECT_TRUE(data_file(folder.read("data1"), 993, 2));
    EXPECT_TRUE(data_file(folder.read("data2"), 1158, 3));
    EXPECT_TRUE(data_file(folder.read("data3"), 1158, 3));
}

// The program does not let a pipe without a reader end it either, but a command that
// it runs starts with that signal at its default action, as from the user's shell:
// the plotting command's shell sends itself the signal and is ended by it, which its
// parent reports as the status 128 + SIGPIPE. A command that got the program's ignore
// would go on and end with status 0.
TEST(Command, MeetsTheSignalOfAPipeWithoutAReaderAtItsDefaultAction) {
    WorkFolder folder;
    const fs::path plot = folder.bin() / "gnuplot";
    write_file(plot,
               "#!/bin/sh\n"
               "# sends itself the signal of a pipe without a reader and notes how that ended\n"
               "sh -c 'kill -s PIPE $$; exit 0'\n"
               "echo $? > plot.status\n");
    fs::permissions(plot, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    const Result r = run_parvelo(folder, typing(worked));
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(folder.read("plot.status"), std::to_string(128 + SIGPIPE) + "\n");
}

// The preloaded allocator refuses requests of 35000 to 50000 bytes: graf at 7.1 MHz
// (4961 points of two floats, 39688 bytes) is the first request of that size, so no
// data file is written.
TEST(Memory, ResponseTableCannotBeObtained) {
    SKIP_WITHOUT_PRELOADED_ALLOCATOR();
    WorkFolder folder;
    const Options options{.input = worked,
                          .env = {{"LD_PRELOAD", E2E_FAILALLOC},
                                  {"E2E_FAIL_ALLOC_ABOVE", "35000"},
                                  {"E2E_FAIL_ALLOC_UP_TO", "50000"}}};
    const Result r = run_parvelo(folder, options);
    EXPECT_EQ(r.err, std::string(std::strerror(ENOMEM)) + "\nAllocation would exceed memory limit\n");
    EXPECT_FALSE(folder.exists("data1"));
    EXPECT_TRUE(r.out.ends_with(sc::ask_Pvh));
    EXPECT_EQ(folder.commands(), (std::vector<std::string>{"clear", "clear"}));
    expect_stop(folder, options, r, 1, "Allocation would exceed memory limit");
}

// Requests of 40000 to 50000 bytes refused: graf (39688 bytes) and the working table
// of the response sweep (7442 points of three floats, 89304 bytes) are obtained, the
// first reflection table (3473 points of three floats, 41676 bytes) is not: data1 is
// written, data2 is not, nothing is plotted.
TEST(Memory, ReflectionTableCannotBeObtained) {
    SKIP_WITHOUT_PRELOADED_ALLOCATOR();
    WorkFolder folder;
    const Options options{.input = worked,
                          .env = {{"LD_PRELOAD", E2E_FAILALLOC},
                                  {"E2E_FAIL_ALLOC_ABOVE", "40000"},
                                  {"E2E_FAIL_ALLOC_UP_TO", "50000"}}};
    const Result r = run_parvelo(folder, options);
    EXPECT_EQ(r.err, std::string(std::strerror(ENOMEM)) + "\nAllocation would exceed memory limit\n");
    EXPECT_TRUE(data_file(folder.read("data1"), 993, 2));
    EXPECT_FALSE(folder.exists("data2"));
    EXPECT_EQ(folder.commands(), (std::vector<std::string>{"clear", "clear"}));
    expect_stop(folder, options, r, 1, "Allocation would exceed memory limit");
}

}  // namespace
