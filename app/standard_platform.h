#pragma once
// The platform of both operating systems as the standard library gives it: the
// command interpreter through std::system, the pause, the local date and the
// files of the working directory. The platform layers add only what their
// operating system needs before the streams are used.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/calendar_date.h"
#include "app/console.h"
#include "app/out_of_memory.h"
#include "app/parvelo.h"
#include "app/platform.h"

class StandardPlatform final : public Platform {
public:
    void run_command(const std::string& command) override {
        // Everything written so far reaches the screen before the command does.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(stdout);
        std::fflush(stderr);
        const InheritedSignals as_from_the_shell;
        const int status = std::system(command.c_str());
        static_cast<void>(status);  // the result is not examined
    }

    void pause_one_second() override { std::this_thread::sleep_for(std::chrono::seconds(1)); }

    std::optional<std::string> today() override {
        const std::time_t now = std::time(nullptr);
        if (now == static_cast<std::time_t>(-1)) return std::nullopt;
        const std::tm* const local = std::localtime(&now);
        if (local == nullptr) return std::nullopt;
        return ccyymmdd(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
    }

    std::unique_ptr<OutputFile> open_data_file(const std::string& name) override {
        return open_data_file_in_working_directory(name);
    }

    std::unique_ptr<OutputFile> open_report_file(const std::string& name) override {
        return open_report_file_in_working_directory(name);
    }
};

// The main loop over the standard streams and this platform. The C++ streams
// keep their own buffers; the console flushes standard output before every
// read and the platform before every command. The memory stop is in place before
// the streams obtain their buffers.
inline int run_on_standard_streams(const Deliverable& build) {
    end_program_when_memory_runs_out(build, std::cout);
    std::ios::sync_with_stdio(false);
    program_streams_ready();
    Console console(std::cin, std::cout, std::cerr, build);
    StandardPlatform platform;
    const int status = run_parvelo(console, platform);
    std::cout.flush();
    std::cerr.flush();
    return status;
}
