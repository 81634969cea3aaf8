#pragma once
// The stops that end the program from deep inside the dialogue. The main loop
// catches them, writes their lines to standard error after flushing standard
// output, and returns their exit status.

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

// A file, console or memory failure: exit status 2 (files and the console) or 1
// (memory), with the lines that go to standard error.
struct FatalStop {
    int status;
    std::vector<std::string> lines;
};

// Exit status of a file or console that cannot be opened or written.
inline constexpr int write_failure = 2;

// The system's description of an error number, or of a generic I/O error when the
// C library left none.
inline std::string system_error_text(int error) { return std::strerror(error != 0 ? error : EIO); }

// Exit status and second line of the stop on memory that cannot be obtained; the
// first line is the system's description of ENOMEM.
inline constexpr int memory_failure = 1;
inline constexpr const char* memory_limit_line = "Allocation would exceed memory limit";

// The stop on memory that cannot be obtained: exit status 1, the system's text for
// the lack of memory, then the limit line.
inline FatalStop memory_stop() { return {memory_failure, {std::strerror(ENOMEM), memory_limit_line}}; }

// Standard input ended while the dialogue waited for an answer.
struct InputEnded {};

// Exit status when standard input ends before the user chose to leave.
inline constexpr int exit_input_ended = 3;
