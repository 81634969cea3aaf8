// A save of the real program appends one whole report to rezultat.txt or nothing:
// under a file-size limit that the report runs into, near its start, in its middle
// or at its last byte, the program stops with the system's text and the file is
// byte for byte what it was before the save, so that the next save follows the
// earlier reports directly. The program starts as from a shell's `ulimit -f`, with
// the signal of the limit at its default action, which it does not let end it. And
// a file that the C library cannot open for lack of memory ends the program with the
// memory stop, not with the stop on files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "layout.h"
#include "screens.h"
#include "session.h"

namespace {

using namespace e2e;
namespace sc = e2e::screen;

// The worked design at 7.1 MHz, the save of its report, then the exit.
const std::string worked_then_save =
    lines({"1", "1", "7.1", "10", "10", "200", "200", "3000", "50", "100", "3", "5"});

// What rezultat.txt holds before the save: 62000 bytes of earlier lines, more than
// the largest data file of the worked design (data2, 60216 bytes), so that a limit
// just above it stops the report and nothing before it.
std::string earlier_reports() {
    const std::string line = " an earlier line of the file, kept as it is\n";  // 44 bytes
    std::string text;
    while (text.size() + line.size() <= 62000) text += line;
    text += std::string(62000 - text.size() - 1, '.') + "\n";
    return text;
}

// The one report that a save appends after `before`: the file is `before` and then
// a whole method-1 report of today, 34 lines, and nothing more.
::testing::AssertionResult one_whole_report_after(const std::string& before, const std::string& file) {
    if (file.compare(0, before.size(), before) != 0 || file.size() <= before.size())
        return ::testing::AssertionFailure() << "the earlier bytes are not kept, or nothing follows them";
    const std::vector<std::string> report = split_lines(file.substr(before.size()));
    Figures figures;
    ::testing::AssertionResult read = read_report(report, 0, 1, today_ccyymmdd(), figures);
    if (!read) return read;
    if (figures.end != report.size() || report.size() != 34)
        return ::testing::AssertionFailure() << report.size() << " lines after the earlier bytes";
    if (file.back() != '\n') return ::testing::AssertionFailure() << "the report lacks its last line end";
    return ::testing::AssertionSuccess();
}

TEST(ReportSave, WithoutALimitOneWholeReportIsAppended) {
    WorkFolder folder;
    const std::string before = earlier_reports();
    folder.write("rezultat.txt", before);
    const Result r = run_parvelo(folder, typing(worked_then_save));
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find(sc::saved), std::string::npos);
    EXPECT_TRUE(one_whole_report_after(before, folder.read("rezultat.txt")));
}

// The limit is where the file must end: at its old length (the first byte of the
// report is refused), one byte into the report, in the middle of it, one byte short
// of its end, and at its end. Each save that runs into the limit stops with exit
// status 2 and the system's text for a file that grows too large, not by the
// signal, before its confirmation line, and leaves the file as it was; a save
// without the limit then appends one whole report after it. A limit at the end of
// the report lets the whole of it in.
TEST(ReportSave, ARefusedWriteLeavesTheFileAsItWasBeforeTheSave) {
    const std::string before = earlier_reports();
    // The length of the report, from a save that is not stopped.
    WorkFolder reference;
    reference.write("rezultat.txt", before);
    const Result whole = run_parvelo(reference, typing(worked_then_save));
    ASSERT_EQ(whole.status, 0) << whole;
    const std::string saved = reference.read("rezultat.txt");
    ASSERT_TRUE(one_whole_report_after(before, saved));
    const long long old_length = static_cast<long long>(before.size());
    const long long report = static_cast<long long>(saved.size()) - old_length;
    ASSERT_GT(report, 1000);

    struct Case {
        const char* where;
        long long limit;  // the file-size limit in bytes
        bool stops;       // the save runs into it
    };
    // where                       limit                        stops
    const std::vector<Case> cases = {
        {"at the old end",          old_length,                  true},
        {"one byte into it",        old_length + 1,              true},
        {"in the middle",           old_length + report / 2,     true},
        {"one byte before its end", old_length + report - 1,     true},
        {"at its end",              old_length + report,         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("limit ") + c.where + ", " + std::to_string(c.limit) + " bytes");
        WorkFolder folder;
        folder.write("rezultat.txt", before);
        Options options = typing(worked_then_save);
        options.file_size_limit = c.limit;
        const Result r = run_parvelo(folder, options);
        EXPECT_FALSE(r.timed_out) << r;
        EXPECT_EQ(r.signal, 0) << r;
        if (!c.stops) {
            EXPECT_EQ(r.status, 0) << r;
            EXPECT_EQ(r.err, "");
            EXPECT_NE(r.out.find(sc::saved), std::string::npos);
            EXPECT_TRUE(one_whole_report_after(before, folder.read("rezultat.txt")));
            continue;
        }
        EXPECT_EQ(r.status, 2) << r;
        EXPECT_EQ(r.err, std::string(std::strerror(EFBIG)) + "\n");
        EXPECT_EQ(r.out.find(sc::saved), std::string::npos);
        const std::string after = folder.read("rezultat.txt");
        EXPECT_EQ(after.size(), before.size());
        EXPECT_TRUE(after == before) << "the file differs from what it was before the save";

        const Result next = run_parvelo(folder, typing(worked_then_save));
        EXPECT_EQ(next.status, 0) << next;
        EXPECT_TRUE(one_whole_report_after(before, folder.read("rezultat.txt")));
    }
}

// A save that runs into the limit in the middle of the report, on a disk that then
// fails to cut the file back as well: the stop tells both, the refused write and the
// failed cut back, since the file now ends in part of a report.
TEST(ReportSave, ACutBackThatFailsIsToldAsWell) {
#ifdef E2E_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's runtime must come first among the libraries, before a preloaded one";
#endif
    const std::string before = earlier_reports();
    WorkFolder reference;
    reference.write("rezultat.txt", before);
    ASSERT_EQ(run_parvelo(reference, typing(worked_then_save)).status, 0);
    const std::string saved = reference.read("rezultat.txt");
    const long long limit = static_cast<long long>(before.size() + (saved.size() - before.size()) / 2);

    WorkFolder folder;
    folder.write("rezultat.txt", before);
    Options options = typing(worked_then_save);
    options.file_size_limit = limit;
    options.env = {{"LD_PRELOAD", E2E_FAILCUT}};
    const Result r = run_parvelo(folder, options);
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.status, 2) << r;
    EXPECT_EQ(r.err, std::string(std::strerror(EFBIG)) + "\n" +
                         "Cannot cut file 'rezultat.txt' back to its length before the save: " +
                         std::strerror(EIO) + "\n");
    EXPECT_EQ(r.out.find(sc::saved), std::string::npos);
    EXPECT_EQ(folder.read("rezultat.txt"), saved.substr(0, static_cast<std::size_t>(limit)));
}

// The preloaded allocator refuses requests of exactly 472 bytes, the size of the
// C library's record of an open file (glibc on x86-64), and nothing else that the
// program asks for has that size: the opening of data1, the first file of the
// calculation, fails with ENOMEM, and the program ends with the memory stop.
TEST(FilesOutOfMemory, DataFileThatCannotBeOpenedForLackOfMemory) {
#ifdef E2E_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's allocator cannot be replaced by the preloaded one";
#endif
    WorkFolder folder;
    Options options = typing(worked_then_save);
    options.env = {{"LD_PRELOAD", E2E_FAILALLOC},
                   {"E2E_FAIL_ALLOC_ABOVE", "471"},
                   {"E2E_FAIL_ALLOC_UP_TO", "472"}};
    const Result r = run_parvelo(folder, options);
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.status, 1) << r;
    EXPECT_EQ(r.err, std::string(std::strerror(ENOMEM)) + "\nAllocation would exceed memory limit\n");
    EXPECT_FALSE(folder.exists("data1"));
    EXPECT_FALSE(folder.exists("rezultat.txt"));
}

}  // namespace
