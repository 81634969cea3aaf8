// The memory stop of the process, written without obtaining any memory: its lines are
// put together once, when the handlers are installed, and written from that buffer.
#include "app/out_of_memory.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "app/fatal.h"

namespace {

std::ostream* program_out = nullptr;
bool streams_ready = false;
std::terminate_handler earlier_terminate = nullptr;

// The two lines of the memory stop with the build's line ends.
char stop_lines[512];
std::size_t stop_length = 0;

// Set at the first entry of the stop.
bool stop_entered = false;

[[noreturn]] void memory_stop_of_the_process() {
    // A second entry comes from the clean-up of exit below, which ran out of memory
    // in turn: the lines are out already, and exit may not be called again.
    if (stop_entered) std::_Exit(memory_failure);
    stop_entered = true;
    // Standard output first, so the stop comes after everything the dialogue wrote.
    // While the C++ streams are still obtaining their buffers they are left alone;
    // nothing has been written to them then. The lines go to the C library's
    // standard error, which has no buffer to obtain.
    if (streams_ready) program_out->flush();
    std::fflush(stdout);
    std::fwrite(stop_lines, 1, stop_length, stderr);
    std::fflush(stderr);
    // exit rather than _Exit: an open data file keeps the lines written so far.
    std::exit(memory_failure);
}

// operator new calls this when it cannot obtain storage.
void out_of_memory() { memory_stop_of_the_process(); }

// The runtime terminates with no exception active when it cannot obtain the storage
// for an exception that the program throws, and with std::bad_alloc active when
// storage ran out where no handler could take it. A terminate with no exception
// active can have other causes too (a rethrow with nothing being handled, a
// thread object destroyed while its thread runs, a direct call of std::terminate);
// this program has none of them, and the one cause that it expects is that lack of
// storage, so such a terminate is taken for the memory stop. Anything else is not
// a memory failure and goes to the runtime's own handler. Nothing here obtains
// storage, which may have run out: std::current_exception only looks at the
// exception being handled, and `throw;` rethrows that one in place to tell its
// type, where std::rethrow_exception would allocate and, with no storage left,
// terminate again without end. `throw;` is reached only with an exception being
// handled; with none it would terminate again too.
void on_terminate() {
    if (!std::current_exception()) memory_stop_of_the_process();
    try {
        throw;
    } catch (const std::bad_alloc&) {
        memory_stop_of_the_process();
    } catch (...) {
    }
    if (earlier_terminate != nullptr) earlier_terminate();
    std::abort();
}

}  // namespace

void end_program_when_memory_runs_out(const Deliverable& build, std::ostream& out) {
    program_out = &out;
    streams_ready = false;
    const int n = std::snprintf(stop_lines, sizeof stop_lines, "%s%.*s%s%.*s", std::strerror(ENOMEM),
                                static_cast<int>(build.line_end.size()), build.line_end.data(),
                                memory_limit_line, static_cast<int>(build.line_end.size()),
                                build.line_end.data());
    stop_length = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof stop_lines - 1);
    std::set_new_handler(out_of_memory);
    earlier_terminate = std::set_terminate(on_terminate);
}

void program_streams_ready() { streams_ready = true; }
