// The real program with memory refused from one allocation on, for every allocation
// of a session with a save in turn: from the C++ runtime's start through the
// dialogue, the calculation, the data files, the report and the clean-up of exit.
// Every run is either the whole session, exactly as with all the memory it asks
// for, or the memory stop: exit status 1, the two memory lines and nothing else on
// standard error, a beginning of the session's output on standard output,
// rezultat.txt holding its earlier bytes and whole reports only, and each data file
// holding the lines written before the stop. Never a signal, never a hang, never a
// torn report or line. The program's one-second pauses return at once under the
// preloaded allocator, and the runs go four at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "screens.h"
#include "session.h"

namespace {

using namespace e2e;
namespace sc = e2e::screen;

#ifdef E2E_ADDRESS_SANITIZER
TEST(AllocationFailures, EveryRunIsTheWholeSessionOrTheMemoryStop) {
    GTEST_SKIP() << "the sanitizer's allocator cannot be replaced by the preloaded one";
}
#else

// A method-1 design at the lowest frequency, 0.1 MHz, whose sweeps are a few hundred
// points, then the save of its report and the exit.
const std::string design_then_save =
    lines({"1", "1", "0.1", "10", "10", "200", "200", "3000", "50", "100", "3", "5"});

// What rezultat.txt holds before the save.
const std::string earlier_bytes =
    "\n an earlier report, kept as it is\n\n ----------------------------------\n";

// Standard error of the memory stop.
const std::string memory_lines =
    std::string(std::strerror(ENOMEM)) + "\n" + "Allocation would exceed memory limit\n";

struct SweptRun {
    unsigned long long fail_from = 0;  // the first refused allocation, 0 for none
    Result result;
    std::uint64_t asked = 0;  // the allocations that the program asked for
    std::string report;       // rezultat.txt after the run
    std::optional<std::string> data[3];  // data1 to data3 after the run, if there
};

const char* const data_names[3] = {"data1", "data2", "data3"};

// The commands that the program runs, clear and gnuplot, as /bin/true under their
// names: the sweep is about the program's own storage, and commands that start no
// further process keep its many runs quick.
class QuietCommands {
public:
    QuietCommands() {
        std::filesystem::create_directory(folder());
        const std::filesystem::path system_true =
            std::filesystem::exists("/bin/true") ? "/bin/true" : "/usr/bin/true";
        for (const char* name : {"clear", "gnuplot"})
            std::filesystem::create_symlink(system_true, folder() / name);
    }
    std::string path() const { return folder().string(); }

private:
    std::filesystem::path folder() const { return root_.root() / "quiet"; }
    WorkFolder root_;
};

std::string read_if_there(const WorkFolder& folder, const std::string& name) {
    return folder.exists(name) ? folder.read(name) : std::string("(missing)");
}

SweptRun run_refusing_from(unsigned long long fail_from, const QuietCommands& commands) {
    SweptRun run;
    run.fail_from = fail_from;
    WorkFolder folder;
    folder.write("rezultat.txt", earlier_bytes);
    const std::filesystem::path count_file = folder.root() / "allocations";
    Options options = typing(design_then_save);
    options.env = {{"LD_PRELOAD", E2E_FAILALLOC},
                   {"E2E_FAIL_ALLOC_FROM", std::to_string(fail_from)},
                   {"E2E_ALLOC_COUNT_FILE", count_file.string()},
                   {"E2E_NO_SLEEP", "1"},
                   {"PATH", commands.path()}};
    options.timeout_seconds = 30;
    run.result = run_parvelo(folder, options);
    if (std::filesystem::exists(count_file)) {
        const std::string count = read_file(count_file);
        if (count.size() == sizeof run.asked) std::memcpy(&run.asked, count.data(), sizeof run.asked);
    }
    run.report = read_if_there(folder, "rezultat.txt");
    for (int k = 0; k < 3; ++k)
        if (folder.exists(data_names[k])) run.data[k] = folder.read(data_names[k]);
    return run;
}

// The text with the eight digits of every report date blanked out, so that a run
// on the next day compares equal.
std::string undated(std::string text) {
    const std::string date_mark = " " + sc::report_date;
    for (std::size_t at = text.find(date_mark); at != std::string::npos; at = text.find(date_mark, at + 1)) {
        const std::size_t digits = at + date_mark.size();
        if (digits + 8 <= text.size()) text.replace(digits, 8, "CCYYMMDD");
    }
    return text;
}

enum class Outcome { whole, memory_stop, torn_report, other };

const char* name_of(Outcome outcome) {
    switch (outcome) {
        case Outcome::whole: return "whole session";
        case Outcome::memory_stop: return "clean memory stop";
        case Outcome::torn_report: return "torn report";
        case Outcome::other: return "other";
    }
    return "?";
}

// How a run ended, against the run that was refused nothing.
Outcome outcome_of(const SweptRun& run, const SweptRun& full, const std::string& whole_report) {
    const Result& r = run.result;
    const std::string report = undated(run.report);
    const bool report_kept = report == earlier_bytes || report == earlier_bytes + whole_report;
    if (!report_kept) return Outcome::torn_report;
    if (r.timed_out || r.signal != 0) return Outcome::other;
    if (r.status == 0) {
        const bool same = r.err.empty() && r.out == full.result.out &&
                          report == earlier_bytes + whole_report &&
                          std::equal(std::begin(run.data), std::end(run.data), std::begin(full.data));
        return same ? Outcome::whole : Outcome::other;
    }
    const bool prefix = full.result.out.starts_with(r.out);
    if (r.status == 1 && r.err == memory_lines && prefix) return Outcome::memory_stop;
    return Outcome::other;
}

std::string described(const SweptRun& run) {
    std::ostringstream text;
    text << "memory refused from allocation " << run.fail_from << " of the run's " << run.asked << ": "
         << run.result << ", " << run.result.out.size() << " bytes on standard output, rezultat.txt "
         << run.report.size() << " bytes (earlier bytes " << earlier_bytes.size() << ")";
    return text.str();
}

TEST(AllocationFailures, EveryRunIsTheWholeSessionOrTheMemoryStop) {
    const QuietCommands commands;
    const SweptRun full = run_refusing_from(0, commands);
    ASSERT_EQ(full.result.status, 0) << full.result;
    ASSERT_EQ(full.result.err, "");
    ASSERT_NE(full.result.out.find(sc::saved), std::string::npos);
    ASSERT_GT(full.asked, 0u) << "the preloaded allocator counted nothing";
    const std::string saved = undated(full.report);
    ASSERT_GT(saved.size(), earlier_bytes.size());
    ASSERT_EQ(saved.compare(0, earlier_bytes.size(), earlier_bytes), 0);
    const std::string whole_report = saved.substr(earlier_bytes.size());

    // Allocation 1 up to one past the last: the last run is refused nothing.
    std::vector<SweptRun> runs(full.asked + 1);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned parallel = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned w = 0; w < parallel; ++w) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < runs.size(); i = next++)
                runs[i] = run_refusing_from(i + 1, commands);
        });
    }
    for (std::thread& t : workers) t.join();

    std::map<Outcome, int> counts;
    std::vector<const SweptRun*> bad;
    for (const SweptRun& run : runs) {
        const Outcome outcome = outcome_of(run, full, whole_report);
        ++counts[outcome];
        if (outcome == Outcome::torn_report || outcome == Outcome::other) bad.push_back(&run);
    }
    std::cout << full.asked << " allocations in the session; runs by outcome:";
    for (const Outcome o : {Outcome::whole, Outcome::memory_stop, Outcome::torn_report, Outcome::other})
        std::cout << " " << name_of(o) << " " << counts[o] << ";";
    std::cout << "\n";

    for (std::size_t k = 0; k < bad.size() && k < 20; ++k)
        ADD_FAILURE() << name_of(outcome_of(*bad[k], full, whole_report)) << ": " << described(*bad[k]);
    EXPECT_TRUE(bad.empty()) << bad.size() << " of " << runs.size()
                             << " runs were neither the whole session nor the memory stop";

    // Each refused run did reach the allocation it was refused, so that the sweep
    // covers every one; the run past the last is the whole session.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        EXPECT_GE(runs[i].asked, runs[i].fail_from) << described(runs[i]);
    EXPECT_EQ(outcome_of(runs.back(), full, whole_report), Outcome::whole) << described(runs.back());
    EXPECT_EQ(runs.back().asked, full.asked) << "the session asks for a different number of allocations";
    EXPECT_GT(counts[Outcome::memory_stop], 0);

    // A memory stop keeps every line that the program had put out into a data file.
    // The lines wait in the file's stdio buffer, larger than any of these files, and
    // reach the file when the stop's exit flushes the open streams. Each line is
    // formatted into a string on the heap, so at least one allocation falls between
    // two lines: over the runs in the order of the refused allocation, the lines
    // kept never fall back, and every count from none to all of them occurs.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(data_names[k]);
        ASSERT_TRUE(full.data[k].has_value());
        const std::string& all = *full.data[k];
        const auto all_lines = static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n'));
        std::vector<int> runs_keeping(all_lines + 1, 0);
        std::vector<const SweptRun*> torn, fell_back;
        std::size_t most = 0;
        int inside = 0;
        for (const SweptRun& run : runs) {
            if (outcome_of(run, full, whole_report) != Outcome::memory_stop) continue;
            const std::string kept = run.data[k].value_or("");
            if (!all.starts_with(kept) || (!kept.empty() && kept.back() != '\n')) {
                torn.push_back(&run);
                continue;
            }
            const auto lines_kept = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), '\n'));
            if (lines_kept < most) fell_back.push_back(&run);
            most = std::max(most, lines_kept);
            ++runs_keeping[lines_kept];
            if (run.data[k] && lines_kept < all_lines) ++inside;
        }
        std::vector<std::size_t> never;
        for (std::size_t n = 0; n <= all_lines; ++n)
            if (runs_keeping[n] == 0) never.push_back(n);
        std::cout << data_names[k] << ": " << all_lines << " lines; " << inside
                  << " memory stops while it was open; lines kept:runs";
        for (std::size_t n = 0; n <= all_lines; ++n)
            if (runs_keeping[n] > 0) std::cout << " " << n << ":" << runs_keeping[n];
        std::cout << "\n";

        for (std::size_t j = 0; j < torn.size() && j < 10; ++j)
            ADD_FAILURE() << "not whole lines of the full run's file: " << described(*torn[j]);
        EXPECT_TRUE(torn.empty()) << torn.size() << " memory stops left a torn line or a foreign byte";
        for (std::size_t j = 0; j < fell_back.size() && j < 10; ++j)
            ADD_FAILURE() << "fewer lines than a stop at an earlier allocation: " << described(*fell_back[j]);
        EXPECT_TRUE(fell_back.empty()) << fell_back.size()
                                       << " memory stops kept fewer lines than one at an earlier allocation";
        std::ostringstream missing;
        for (std::size_t j = 0; j < never.size() && j < 20; ++j) missing << " " << never[j];
        EXPECT_TRUE(never.empty()) << "no memory stop kept exactly" << missing.str() << " of the " << all_lines
                                   << " lines (" << never.size() << " counts never seen)";
    }
}
#endif

}  // namespace
