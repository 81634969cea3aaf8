#pragma once
// The main program: the dialogue, the calculation, the results screen, the
// after-calculation menu and the end. Returns the exit status: 0 after the exit
// choice, 2 after a file failure, 1 when a sweep table cannot be obtained,
// exit_input_ended when standard input ends.

#include <optional>

#include "app/console.h"
#include "app/platform.h"
#include "app/session.h"

int run_parvelo(Console& console, Platform& platform);

// The same main loop on the caller's session, which holds every value of the run
// (the two-argument form runs it on a fresh one). A stand-in platform that holds
// the session can look at the values whenever the program runs a command.
int run_parvelo(Console& console, Platform& platform, Session& s);

// Rsr as its rule settles it without a question: the geometric mean of Rvh and Rvyh
// (the product rounded first) in method 2 and by rule 1 of method 1, Rvyh by rule 2;
// nothing by rule 3, which asks for it.
std::optional<float> rsr_without_question(const Session& s);
