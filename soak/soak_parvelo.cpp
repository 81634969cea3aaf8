// In-process soak of the whole program: sessions of thousands of random answers,
// valid and invalid, in one working folder, each session ending with the exit
// choice. The driver checks every step (soak/soak_driver.h); this program runs the
// sessions and prints what they ran.
//
//   parvelo_soak [--answers N] [--sessions K] [--seed S] [--keep]
//
// N answers per session (default 2500), K sessions (default 4) in one temporary
// folder, so that rezultat.txt grows across sessions and each session starts on the
// data files of the one before. Exit status 0 when no fault was found.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "app/console.h"
#include "app/deliverable.h"
#include "app/parvelo.h"
#include "soak/quiet_platform.h"
#include "soak/soak_driver.h"
#include "soak/transcript.h"

int main(int argc, char** argv) {
    long answers = 2500;
    long sessions = 4;
    unsigned long long seed = 1;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--answers") answers = std::atol(value());
        else if (arg == "--sessions") sessions = std::atol(value());
        else if (arg == "--seed") seed = std::strtoull(value(), nullptr, 10);
        else if (arg == "--keep") keep = true;
        else {
            std::fprintf(stderr, "usage: %s [--answers N] [--sessions K] [--seed S] [--keep]\n", argv[0]);
            return 2;
        }
    }

    std::string dir_template = (std::filesystem::temp_directory_path() / "parvelo-soak-XXXXXX").string();
    if (mkdtemp(dir_template.data()) == nullptr || chdir(dir_template.c_str()) != 0) {
        std::perror("temporary folder");
        return 2;
    }

    const auto started = std::chrono::steady_clock::now();
    soak::Stats stats;
    QuietPlatform platform;
    std::mt19937_64 rng(seed);
    for (long k = 0; k < sessions && stats.failure.empty(); ++k) {
        soak::StringSink sink;
        std::ostream out(&sink);
        std::ostringstream err;
        soak::Driver driver(rng, platform, sink, answers, stats);
        soak::LineSource<soak::Driver> source(driver);
        std::istream in(&source);
        Console console(in, out, err, parvelo_linux);
        const long pauses = platform.pauses;
        const long plots = platform.plots;
        const int status = run_parvelo(console, platform);
        driver.finish(status, pauses, plots);
        if (stats.failure.empty() && !err.str().empty())
            driver.fail("standard error after the exit choice: " + err.str());
        if (!stats.failure.empty() && !err.str().empty()) stats.failure += "; standard error: " + err.str();
    }

    if (stats.failure.empty()) {
        std::string error;
        const auto all = transcript::reports(soak::read_file("rezultat.txt"), error);
        if (!error.empty()) stats.failure = "rezultat.txt at the end: " + error;
        else if (static_cast<long>(all.size()) != stats.saves)
            stats.failure = "rezultat.txt holds " + std::to_string(all.size()) + " reports after " +
                            std::to_string(stats.saves) + " saves";
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soak: seed %llu, %ld sessions, %ld answers (%ld refused), %ld calculations "
                "(%ld realisable, %ld not realisable), %ld saves, %ld data-file lines checked, "
                "methods 1/2: %ld/%ld, rules 1/2/3: %ld/%ld/%ld, menu 1/2/3/4/5: %ld/%ld/%ld/%ld/%ld, %.1f s\n",
                seed, stats.sessions, stats.answers, stats.invalid_answers, stats.calculations, stats.realisable,
                stats.failed_designs, stats.saves, stats.data_lines_checked, stats.method_choices[1],
                stats.method_choices[2], stats.rule_choices[1], stats.rule_choices[2], stats.rule_choices[3],
                stats.menu_choices[1], stats.menu_choices[2], stats.menu_choices[3], stats.menu_choices[4],
                stats.menu_choices[5], seconds);
    for (const std::string& n : stats.notes) std::printf("note: %s\n", n.c_str());

    if (!keep) {
        std::error_code ignored;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
        std::filesystem::remove_all(dir_template, ignored);
    } else {
        std::printf("folder kept: %s\n", dir_template.c_str());
    }
    if (!stats.failure.empty()) {
        std::printf("FAULT: %s\n", stats.failure.c_str());
        return 1;
    }
    return 0;
}
