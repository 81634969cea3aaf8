// The real program under a session of a few hundred random answers, and in a working
// folder that it may not write.
//
// The session is first played in-process by the soak driver, which checks every step
// and records what it typed; the same answers are then typed into the real program,
// with stand-ins for clear and gnuplot on PATH, and its standard output, data files
// and report file must be byte for byte those of the in-process session.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <algorithm>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/deliverable.h"
#include "app/parvelo.h"
#include "soak/quiet_platform.h"
#include "soak/soak_driver.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void spit(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y%m%d", &local);
    return date;
}

// A temporary folder that every user may enter, with a working folder "work", a copy
// of the program that every user may run (the build folder may be closed to others)
// and the stand-ins of clear and gnuplot in "bin": they print nothing and, when
// CMD_LOG is set, note each call there.
class Scratch {
public:
    Scratch() {
        std::string templ = (fs::temp_directory_path() / "parvelo-soak-exe-XXXXXX").string();
        if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = templ;
        chmod(root_.c_str(), 0755);
        fs::create_directory(work());
        fs::create_directory(bin());
        fs::copy_file(PARVELO_EXE, program());
        chmod(program().c_str(), 0755);
        for (const char* name : {"clear", "gnuplot"}) {
            spit(bin() / name, std::string("#!/bin/sh\n[ -n \"$CMD_LOG\" ] && echo ") + name +
                                   " >> \"$CMD_LOG\"\nexit 0\n");
            chmod((bin() / name).c_str(), 0755);
        }
    }
    ~Scratch() {
        std::error_code ignored;
        chmod(work().c_str(), 0755);
        fs::remove_all(root_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    fs::path root() const { return root_; }
    fs::path work() const { return root_ / "work"; }
    fs::path bin() const { return root_ / "bin"; }
    fs::path program() const { return root_ / "parvelo"; }

private:
    fs::path root_;
};

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Runs the real program in scratch.work() with `input` on standard input. `as_user`
// goes in front of the program (a command that drops root), `log` becomes CMD_LOG.
ProgramRun run_program(const Scratch& scratch, const std::string& input, const std::string& as_user = "",
                const std::string& log = "") {
    const fs::path in = scratch.root() / "input", out = scratch.root() / "stdout", err = scratch.root() / "stderr";
    spit(in, input);
    const std::string command = "cd '" + scratch.work().string() + "' && " + as_user + " env PATH='" +
                                scratch.bin().string() + ":/usr/bin:/bin' CMD_LOG='" + log + "' '" + scratch.program().string() +
                                "' < '" + in.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
    const int rc = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
}

// Equal texts, or the first line where they part.
::testing::AssertionResult same_text(const std::string& want, const std::string& got) {
    if (want == got) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    const std::size_t line_start = want.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = line_start == std::string::npos ? 0 : line_start + 1;
    const long line = static_cast<long>(std::count(want.begin(), want.begin() + static_cast<long>(from), '\n')) + 1;
    return ::testing::AssertionFailure() << "first difference in line " << line << ": expected '"
                                         << want.substr(from, want.find('\n', at) - from) << "', got '"
                                         << got.substr(from, got.find('\n', at) - from) << "' (" << want.size()
                                         << " against " << got.size() << " bytes)";
}

// The in-process session: the soak driver in `folder`, its checks, what it typed.
struct Played {
    soak::Stats stats;
    std::string transcript;
    std::string answers;
    long plots = 0, clears = 0;
};

Played play_in_process(const fs::path& folder, unsigned long long seed, long answers, const std::string& date) {
    Played p;
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    {
        QuietPlatform platform(-1, date);
        std::mt19937_64 rng(seed);
        soak::StringSink sink;
        std::ostream out(&sink);
        std::ostringstream err;
        soak::Driver driver(rng, platform, sink, answers, p.stats, date);
        driver.record_transcript();
        driver.limit_saves(4);  // the real program pauses one second after each save
        soak::LineSource<soak::Driver> source(driver);
        std::istream in(&source);
        Console console(in, out, err, parvelo_linux);
        const int status = run_parvelo(console, platform);
        driver.finish(status, 0, 0);
        p.transcript = driver.transcript();
        for (const std::string& line : driver.typed()) p.answers += line + "\n";
        p.plots = platform.plots;
        p.clears = platform.clears;
    }
    fs::current_path(before);
    return p;
}

// The command that runs the program as an unprivileged user, "" when the test does
// not run as root; nothing when root cannot drop its rights here.
std::optional<std::string> unprivileged() {
    if (geteuid() != 0) return std::string();
    if (fs::exists("/usr/bin/setpriv")) return std::string("/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups");
    if (fs::exists("/usr/sbin/runuser")) return std::string("/usr/sbin/runuser -u nobody --");
    return std::nullopt;
}

const char* const realisable_session = "2\n7.1\n10\n100\n100\n50\n200\n100\n";

}  // namespace

TEST(SoakOfTheProgram, TypedSessionGivesTheScreensAndFilesOfTheInProcessOne) {
    const std::string date = today();
    Scratch in_process, real;
    const Played played = play_in_process(in_process.work(), 20240229, 400, date);
    ASSERT_TRUE(played.stats.failure.empty()) << played.stats.failure;
    ASSERT_EQ(played.stats.saves, 4);
    ASSERT_GE(played.stats.realisable, 20);
    ASSERT_GE(played.stats.failed_designs, 1);

    const std::string log = (real.root() / "commands.log").string();
    const ProgramRun run = run_program(real, played.answers, "", log);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(same_text(played.transcript, run.out));
    for (const char* name : {"data1", "data2", "data3", "rezultat.txt"})
        EXPECT_TRUE(same_text(slurp(in_process.work() / name), slurp(real.work() / name))) << name;

    const std::string commands = slurp(log);
    const auto count = [&](const std::string& what) {
        long n = 0;
        for (std::size_t at = commands.find(what); at != std::string::npos; at = commands.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("gnuplot\n"), played.plots);
    EXPECT_EQ(count("clear\n"), played.clears);
}

TEST(UnwritableWorkingFolder, FirstDataFileStopsTheProgramWithStatusTwo) {
    const auto as_user = unprivileged();
    if (!as_user) FAIL() << "running as root without setpriv or runuser";
    Scratch scratch;
    chmod(scratch.work().c_str(), 0555);
    // The unprivileged user must really be refused here.
    ASSERT_NE(std::system(("cd '" + scratch.work().string() + "' && " + *as_user + " /bin/sh -c ': > probe' 2>/dev/null").c_str()), 0);

    const ProgramRun run = run_program(scratch, std::string(realisable_session) + "5\n", *as_user);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Cannot open file 'data1': Permission denied\n");
    EXPECT_EQ(run.out.find("Исходные данные:"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(scratch.work()));
}

TEST(UnwritableWorkingFolder, WritableDataFilesAreRewrittenAndTheMissingReportStopsTheSave) {
    const auto as_user = unprivileged();
    if (!as_user) FAIL() << "running as root without setpriv or runuser";
    Scratch scratch;
    const std::string old(5000, 'x');
    for (const char* name : {"data1", "data2", "data3"}) {
        spit(scratch.work() / name, old + "\n");
        chmod((scratch.work() / name).c_str(), 0666);
    }
    chmod(scratch.work().c_str(), 0555);

    const ProgramRun run = run_program(scratch, std::string(realisable_session) + "3\n5\n", *as_user);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Cannot open file 'rezultat.txt': Permission denied\n");
    EXPECT_NE(run.out.find("Исходные данные:"), std::string::npos);
    EXPECT_EQ(run.out.find("данные записаны"), std::string::npos);
    EXPECT_FALSE(fs::exists(scratch.work() / "rezultat.txt"));
    // 7.1 MHz, Qn 10: 993 lines in data1, 1158 in data2 and data3, none of the old bytes
    const std::vector<std::pair<const char*, long>> files = {{"data1", 993}, {"data2", 1158}, {"data3", 1158}};
    for (const auto& [name, lines] : files) {
        const std::string text = slurp(scratch.work() / name);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), lines) << name;
        EXPECT_EQ(text.find('x'), std::string::npos) << name;
    }
}
