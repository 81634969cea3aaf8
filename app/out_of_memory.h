#pragma once
// Memory that cannot be obtained, anywhere in the program, ends it the one way: what
// went to standard output is flushed, the two lines of the memory stop go to
// standard error, and the program ends with exit status 1. The process entry
// installs this before anything else is allocated; the main loop run in-process
// (tests, fuzzers, soaks) keeps the ordinary behaviour of operator new.

#include <ostream>

#include "app/deliverable.h"

// Makes operator new end the program with the memory stop instead of throwing, and
// does the same when the runtime has to terminate because it could not obtain the
// storage for an exception (with no exception active, or with std::bad_alloc).
// `out` is the program's standard output stream, flushed before the stop once
// program_streams_ready() has said that it has its buffer.
void end_program_when_memory_runs_out(const Deliverable& build, std::ostream& out);
void program_streams_ready();
