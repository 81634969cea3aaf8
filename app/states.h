#pragma once
// The states of the main program that the dialogue hands over to.

#include "app/console.h"
#include "app/platform.h"
#include "app/session.h"

// Runs the build's clear command, with all output on the screen first.
void clear_screen(Console& console, Platform& platform);

// The calculation: realisability test, element values, analysis, the three sweeps,
// the data files and the plotting command. Returns true for a realisable design
// (results in display units, F in MHz), false after the two-line message of a
// failed test (F left in Hz).
bool calculate(Session& s, Console& console, Platform& platform);

// The results screen: derives Uvyh, Pvyh and kpd, clears the screen, shows the
// results and fills the report record.
void show_results(Session& s, Console& console, Platform& platform);
