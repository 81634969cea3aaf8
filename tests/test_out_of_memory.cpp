// The memory stop of the process where no storage at all is left, neither from the
// C library nor from the C++ runtime's reserve for exceptions. Each case runs in a
// child process that takes every byte it may have and then ends, so the stop itself
// must get by without storage: an exception that cannot be made is the memory stop
// when nothing or a std::bad_alloc is being handled, and goes to the runtime's own
// handler when another exception is; a stop entered again from the clean-up of exit
// ends there, its two lines written once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>

#include "app/deliverable.h"
#include "app/out_of_memory.h"

// An AddressSanitizer build has an allocator of its own, which aborts when it runs
// out instead of failing the request.
#if defined(__SANITIZE_ADDRESS__)
#define PARVELO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARVELO_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

#ifdef PARVELO_ADDRESS_SANITIZER
TEST(MemoryStop, AnExceptionThatCannotBeMade) {
    GTEST_SKIP() << "the sanitizer's allocator aborts when it runs out";
}
TEST(MemoryStop, EnteredAgainFromTheCleanUpOfExit) {
    GTEST_SKIP() << "the sanitizer's allocator aborts when it runs out";
}
#else

// Standard error of a memory stop, and nothing else.
std::string memory_stop_alone() {
    return "^" + std::string(std::strerror(ENOMEM)) + "\nAllocation would exceed memory limit\n$";
}

// The process's size in bytes, from /proc/self/statm (its first field, in pages).
long long address_space_in_use() {
    std::FILE* const statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return -1;
    long long pages = -1;
    if (std::fscanf(statm, "%lld", &pages) != 1) pages = -1;
    std::fclose(statm);
    return pages < 0 ? -1 : pages * sysconf(_SC_PAGESIZE);
}

// Stack that the stop and the unwinding may use later, taken now: under the bound
// the stack cannot grow any more.
void grow_stack() {
    volatile char room[512 << 10];
    for (std::size_t at = 0; at < sizeof room; at += 1024) room[at] = 0;
}

void* volatile storage_kept = nullptr;

// Every block that the C library still grants, from large to the smallest, kept in
// a chain through the blocks themselves, once the process may not grow by more than
// a little beyond what it holds now. From here on malloc fails.
void take_all_storage() {
    grow_stack();
    const long long in_use = address_space_in_use();
    if (in_use < 0) std::abort();
    const rlim_t bound = static_cast<rlim_t>(in_use + (1 << 20));
    const rlimit space{bound, bound};
    if (setrlimit(RLIMIT_AS, &space) != 0) std::abort();
    void* chain = nullptr;
    auto take = [&chain](std::size_t size) {
        while (void* block = std::malloc(size)) {
            *static_cast<void**>(block) = chain;
            chain = block;
        }
    };
    for (std::size_t size = std::size_t{1} << 20; size > 4096; size /= 2) take(size);
    // Below that every size of the C library's own steps, each of which it keeps
    // freed blocks of apart from the others.
    for (std::size_t size = 4096; size >= 8; size -= 8) take(size);
    storage_kept = chain;
}

// The C++ runtime's reserve for exceptions, taken exception by exception once the
// C library grants nothing: when it is spent, the next exception cannot be made,
// and the runtime terminates. The reserve holds a few hundred of them; a loop that
// runs to its end returns, which the death test reports.
void make_exceptions_until_none_can_be_made() {
    static std::exception_ptr kept[8192];
    for (std::exception_ptr& e : kept) e = std::make_exception_ptr(0);
}

void stop_installed() { end_program_when_memory_runs_out(parvelo_linux, std::cout); }

// No exception being handled: the stop.
void nothing_handled() {
    stop_installed();
    take_all_storage();
    make_exceptions_until_none_can_be_made();
}

// A std::bad_alloc being handled: the stop, not an endless terminate.
void bad_alloc_handled() {
    stop_installed();
    try {
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        take_all_storage();
        make_exceptions_until_none_can_be_made();
    }
}

// An exception of another kind being handled: not a memory failure, the runtime's
// own handler, which aborts.
void other_exception_handled() {
    stop_installed();
    try {
        throw std::runtime_error("not a lack of storage");
    } catch (const std::exception&) {
        take_all_storage();
        make_exceptions_until_none_can_be_made();
    }
}

TEST(MemoryStop, AnExceptionThatCannotBeMade) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    //          being handled               how the process ends
    EXPECT_EXIT(nothing_handled(),          ::testing::ExitedWithCode(1),       memory_stop_alone());
    EXPECT_EXIT(bad_alloc_handled(),        ::testing::ExitedWithCode(1),       memory_stop_alone());
    EXPECT_EXIT(other_exception_handled(),  ::testing::KilledBySignal(SIGABRT), "not a lack of storage");
}

void* volatile taken_at_exit = nullptr;

// The clean-up of exit asks for storage after the stop has begun: the stop is
// entered a second time and ends the process there, its lines written once.
void storage_asked_for_at_exit() {
    stop_installed();
    std::atexit([] { taken_at_exit = ::operator new(64); });
    take_all_storage();
    taken_at_exit = ::operator new(64);
}

TEST(MemoryStop, EnteredAgainFromTheCleanUpOfExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(storage_asked_for_at_exit(), ::testing::ExitedWithCode(1), memory_stop_alone());
}
#endif

}  // namespace
