#pragma once
// The stops that end the program from deep inside the dialogue. The main loop
// catches them, writes their lines to standard error after flushing standard
// output, and returns their exit status.

#include <string>
#include <vector>

// A file or memory failure: exit status 2 (files) or 1 (memory), with the lines
// that go to standard error.
struct FatalStop {
    int status;
    std::vector<std::string> lines;
};

// Standard input ended while the dialogue waited for an answer.
struct InputEnded {};

// Exit status when standard input ends before the user chose to leave.
inline constexpr int exit_input_ended = 3;
