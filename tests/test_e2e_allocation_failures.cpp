// The real program with memory refused from one allocation on, for every allocation
// of a session with a save in turn: from the C++ runtime's start through the
// dialogue, the calculation, the data files, the report and the clean-up of exit.
// Every run is either the whole session, exactly as with all the memory it asks
// for, or the memory stop: exit status 1, the two memory lines and nothing else on
// standard error, a beginning of the session's output on standard output, and
// rezultat.txt holding its earlier bytes and whole reports only. Never a signal,
// never a hang, never a torn report. The program's one-second pauses return at once
// under the preloaded allocator, and the runs go four at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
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
    std::string data[3];
};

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
    const char* names[3] = {"data1", "data2", "data3"};
    for (int k = 0; k < 3; ++k) run.data[k] = read_if_there(folder, names[k]);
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
}
#endif

}  // namespace
