// A preloaded allocator for the end-to-end sessions. Every allocation of the process
// goes through it: malloc, calloc, realloc and reallocarray, and the aligned forms
// aligned_alloc (which the C++ runtime uses for over-aligned operator new),
// posix_memalign, memalign, valloc and pvalloc. operator new of the C++ runtime takes
// its storage from these, so storage that the program obtains fails the same way. A
// refused request returns null with errno ENOMEM (posix_memalign returns ENOMEM).
//
// Settings, from the environment:
// - E2E_FAIL_ALLOC_ABOVE=n: requests larger than n bytes fail and, when
//   E2E_FAIL_ALLOC_UP_TO=m is set too, no larger than m. The window lets a session
//   pick one sweep table by its size while the buffers of the C++ runtime and the
//   larger working tables of the calculation are still granted.
// - E2E_FAIL_ALLOC_FROM=n: the allocations are numbered from 1 in the order the
//   process asks for them, from the first that reaches this library (the C++
//   runtime's reserve for exceptions, as it starts); the n-th and every later one
//   fails, whatever its size.
// - E2E_ALLOC_COUNT_FILE=path: the number of allocations asked for so far is kept in
//   that file, 8 bytes in the machine's order, through a shared mapping that is
//   updated at every allocation. It needs no hook at the process's end and holds
//   every allocation however the process ends (normally, by a stop or by a signal),
//   those of the clean-up of exit included.
// - E2E_NO_SLEEP=1: nanosleep and clock_nanosleep return at once, so that a sweep
//   over many sessions does not wait for the program's one-second pauses.
//
// The settings are read once, at the first allocation or when the library is
// initialised, whichever comes first, and LD_PRELOAD and the settings are then
// removed from the environment, so that the commands the program runs (the command
// interpreter, clear, gnuplot) allocate and sleep normally.
#include <errno.h>
#include <fcntl.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
int __nanosleep(const struct timespec* duration, struct timespec* left);
extern char** environ;
}

namespace {

bool settings_read = false;
size_t limit = 0;                       // 0: no request fails by its size
size_t up_to = static_cast<size_t>(-1);  // the largest request that fails by its size
uint64_t fail_from = 0;                 // 0: no request fails by its number
uint64_t asked = 0;                     // allocations asked for so far
uint64_t* shared_count = nullptr;       // the count file, mapped
bool no_sleep = false;

size_t read_setting(const char* name) {
    const char* text = getenv(name);
    if (text == nullptr) return 0;
    return static_cast<size_t>(strtoull(text, nullptr, 10));
}

// Maps the count file. Only system calls: no storage is obtained here.
void map_count_file(const char* path) {
    const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (ftruncate(fd, sizeof(uint64_t)) == 0) {
        void* const mapped = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (mapped != MAP_FAILED) shared_count = static_cast<uint64_t*>(mapped);
    }
    close(fd);
}

// Reads the settings once the environment is there; an allocation made before it
// (by the dynamic loader) is counted and granted.
void read_settings() {
    if (settings_read || environ == nullptr) return;
    settings_read = true;
    limit = read_setting("E2E_FAIL_ALLOC_ABOVE");
    if (getenv("E2E_FAIL_ALLOC_UP_TO") != nullptr) up_to = read_setting("E2E_FAIL_ALLOC_UP_TO");
    fail_from = read_setting("E2E_FAIL_ALLOC_FROM");
    no_sleep = read_setting("E2E_NO_SLEEP") != 0;
    if (const char* path = getenv("E2E_ALLOC_COUNT_FILE")) map_count_file(path);
}

__attribute__((constructor)) void take_settings_out_of_the_environment() {
    read_settings();
    static const char* const names[] = {"LD_PRELOAD",          "E2E_FAIL_ALLOC_ABOVE",
                                        "E2E_FAIL_ALLOC_UP_TO", "E2E_FAIL_ALLOC_FROM",
                                        "E2E_ALLOC_COUNT_FILE", "E2E_NO_SLEEP"};
    for (const char* name : names) unsetenv(name);
}

// Counts one allocation of `size` bytes; true when it is to fail, with errno set.
bool refused(size_t size) {
    read_settings();
    ++asked;
    if (shared_count != nullptr) *shared_count = asked;
    const bool by_size = limit != 0 && size > limit && size <= up_to;
    const bool by_number = fail_from != 0 && asked >= fail_from;
    if (!by_size && !by_number) return false;
    errno = ENOMEM;
    return true;
}

// count·size, or nothing when the product does not fit.
bool product(size_t count, size_t size, size_t& bytes) {
    if (size != 0 && count > static_cast<size_t>(-1) / size) return false;
    bytes = count * size;
    return true;
}

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept {
    if (refused(size)) return nullptr;
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    size_t bytes = 0;
    if (!product(count, size, bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    if (refused(bytes)) return nullptr;
    return __libc_calloc(count, size);
}

// realloc of a block to 0 bytes frees it: that is no allocation, and refusing it
// would keep a block that the caller takes for freed.
void* realloc(void* block, size_t size) noexcept {
    if ((block == nullptr || size != 0) && refused(size)) return nullptr;
    return __libc_realloc(block, size);
}

void* reallocarray(void* block, size_t count, size_t size) noexcept {
    size_t bytes = 0;
    if (!product(count, size, bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, bytes);
}

void* memalign(size_t alignment, size_t size) noexcept {
    if (refused(size)) return nullptr;
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    if (refused(size)) return nullptr;
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0)
        return EINVAL;
    const int kept = errno;
    if (refused(size)) {
        errno = kept;
        return ENOMEM;
    }
    void* const block = __libc_memalign(alignment, size);
    if (block == nullptr) {
        const int error = errno;
        errno = kept;
        return error;
    }
    *result = block;
    return 0;
}

void* valloc(size_t size) noexcept {
    if (refused(size)) return nullptr;
    return __libc_valloc(size);
}

void* pvalloc(size_t size) noexcept {
    if (refused(size)) return nullptr;
    return __libc_pvalloc(size);
}

// With E2E_NO_SLEEP a pause returns at once, as if its time had passed.
int nanosleep(const struct timespec* duration, struct timespec* left) {
    if (no_sleep) return 0;
    return __nanosleep(duration, left);
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* duration,
                    struct timespec* left) {
    if (no_sleep) return 0;
    // The system call itself: the C library has no other name for it to forward to.
    return syscall(SYS_clock_nanosleep, clock, flags, duration, left) == 0 ? 0 : errno;
}

}  // extern "C"
