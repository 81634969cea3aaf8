// The real program under a bound on its address space, swept from the smallest bound
// at which it loads up to an ample one. Memory runs out at every stage in turn: while
// the runtime and the streams start, in the dialogue, in the sweep tables and the
// engine's working tables, in the data files and in the report. Every run is either
// the whole session, exactly as without a bound, or a stop with exit status 1 and the
// two memory lines after a prefix of the session's output; never a signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "session.h"

namespace {

using namespace e2e;

// The worked design at 7.1 MHz, its report saved, then the largest frequency by
// choice 1 (sweeps of 45,000 points) and its report, then the exit.
const std::string session =
    lines({"1", "1", "7.1", "10", "10", "200", "200", "3000", "50", "100", "3", "1", "150", "3", "5"});

// Bounds from below what the dynamic loader needs up to well above what the whole
// session takes, in steps finer than any one stage of it.
constexpr long long lowest_bound = 5000ll << 10;
constexpr long long highest_bound = 8000ll << 10;
constexpr long long bound_step = 16ll << 10;

struct BoundedRun {
    long long bound = 0;
    Result result;
    std::string data[3];
    std::string report;
    bool loaded = true;   // the dynamic loader could start the program
};

// The loader of the system, not the program, refuses to start under the bound.
bool refused_by_loader(const Result& r) {
    return r.status == 127 && r.out.empty() &&
           (r.err.find("error while loading shared libraries") != std::string::npos ||
            r.err.find("cannot allocate TLS") != std::string::npos);
}

// Standard error without what the command interpreter says there: under the bound
// the commands that the program runs may fail to start, and the shell reports it on
// the standard error that it shares with the program.
std::string program_errors(const std::string& err) {
    std::string kept;
    for (const std::string& line : split_lines(err))
        if (line.rfind("sh: ", 0) != 0) kept += line + "\n";
    return kept;
}

std::string read_if_there(const WorkFolder& folder, const std::string& name) {
    return folder.exists(name) ? folder.read(name) : std::string("(missing)");
}

BoundedRun run_under(long long bound) {
    BoundedRun run;
    run.bound = bound;
    WorkFolder folder;
    Options options = typing(session);
    options.address_space_limit = bound;
    // The stand-ins and the two tools that they use, and nothing else: where a
    // stand-in cannot be started, the shell must not go on to the system's own
    // clear, which would write to the program's output.
    const std::filesystem::path tools = folder.root() / "tools";
    std::filesystem::create_directory(tools);
    for (const char* tool : {"wc", "tr"}) {
        const std::filesystem::path system_tool = std::filesystem::path("/usr/bin") / tool;
        std::filesystem::create_symlink(std::filesystem::exists(system_tool)
                                            ? system_tool
                                            : std::filesystem::path("/bin") / tool,
                                        tools / tool);
    }
    options.env = {{"PATH", folder.bin().string() + ":" + tools.string()}};
    options.timeout_seconds = 120;
    run.result = run_parvelo(folder, options);
    run.loaded = !refused_by_loader(run.result);
    const char* names[3] = {"data1", "data2", "data3"};
    for (int k = 0; k < 3; ++k) run.data[k] = read_if_there(folder, names[k]);
    run.report = read_if_there(folder, "rezultat.txt");
    return run;
}

std::string kib(long long bound) { return std::to_string(bound >> 10) + " KiB"; }

#ifdef E2E_ADDRESS_SANITIZER
TEST(MemoryBound, EveryRunIsTheWholeSessionOrTheMemoryStop) {
    GTEST_SKIP() << "the sanitizer reserves more address space than any bound of this sweep";
}
#else
TEST(MemoryBound, EveryRunIsTheWholeSessionOrTheMemoryStop) {
    const BoundedRun ample = run_under(-1);
    ASSERT_EQ(ample.result.status, 0) << ample.result;
    ASSERT_EQ(ample.result.err, "");

    std::vector<long long> bounds;
    for (long long b = lowest_bound; b <= highest_bound; b += bound_step) bounds.push_back(b);
    std::vector<BoundedRun> runs(bounds.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned parallel = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned w = 0; w < parallel; ++w) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < bounds.size(); i = next++) runs[i] = run_under(bounds[i]);
        });
    }
    for (std::thread& t : workers) t.join();

    const std::string memory_lines =
        std::string(std::strerror(ENOMEM)) + "\nAllocation would exceed memory limit\n";
    std::size_t first_loaded = runs.size();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].loaded) {
            first_loaded = i;
            break;
        }
    }
    ASSERT_LT(first_loaded, runs.size()) << "the program never loaded below " << kib(highest_bound);
    ASSERT_GT(first_loaded, 0u) << "the sweep must begin where the program cannot load";

    // What each bound gave, for the record of the run.
    std::string summary;
    for (const BoundedRun& run : runs) {
        summary += kib(run.bound) + ": " +
                   (run.loaded ? "status " + std::to_string(run.result.status) : std::string("not loaded")) +
                   (run.result.signal != 0 ? ", signal " + std::to_string(run.result.signal) : "") + "\n";
    }
    std::cout << summary;

    int whole = 0;
    int stopped = 0;
    for (std::size_t i = first_loaded; i < runs.size(); ++i) {
        const BoundedRun& run = runs[i];
        const Result& r = run.result;
        SCOPED_TRACE("address space " + kib(run.bound));
        ASSERT_FALSE(r.timed_out) << r;
        ASSERT_EQ(r.signal, 0) << r;
        if (r.status == 0) {
            ++whole;
            EXPECT_TRUE(same_text(ample.result.out, r.out));
            EXPECT_EQ(program_errors(r.err), "");
            for (int k = 0; k < 3; ++k) EXPECT_EQ(run.data[k], ample.data[k]) << "data" << k + 1;
            EXPECT_EQ(run.report, ample.report);
        } else {
            ++stopped;
            ASSERT_EQ(r.status, 1) << r;
            EXPECT_EQ(program_errors(r.err), memory_lines);
            EXPECT_TRUE(same_text(ample.result.out.substr(0, r.out.size()), r.out))
                << "the output before the stop is not the beginning of the session's";
        }
    }
    EXPECT_GT(stopped, 0) << "no bound of the sweep made memory run out";
    EXPECT_GT(whole, 0) << "no bound of the sweep was enough for the whole session";
    EXPECT_EQ(runs.back().result.status, 0) << "the highest bound must be ample";
}
#endif

}  // namespace
