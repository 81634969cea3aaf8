#pragma once
// The main program: the dialogue, the calculation, the results screen, the
// after-calculation menu and the end. Returns the exit status: 0 after the exit
// choice, 2 after a file failure, 1 when a sweep table cannot be obtained,
// exit_input_ended when standard input ends.

#include "app/console.h"
#include "app/platform.h"

int run_parvelo(Console& console, Platform& platform);
