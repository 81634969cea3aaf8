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

[[noreturn]] void memory_stop_of_the_process() {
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
// storage ran out where no handler could take it. Anything else is not a memory
// failure and goes to the runtime's own handler.
void on_terminate() {
    const std::exception_ptr active = std::current_exception();
    if (!active) memory_stop_of_the_process();
    try {
        std::rethrow_exception(active);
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
