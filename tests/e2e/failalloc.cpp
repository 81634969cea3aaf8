// A preloaded allocator for the end-to-end sessions: malloc, calloc and realloc fail
// (null, errno ENOMEM) for requests larger than E2E_FAIL_ALLOC_ABOVE bytes and, when
// E2E_FAIL_ALLOC_UP_TO is set, no larger than that. The window lets a session pick
// one sweep table by its size while the buffers of the C++ runtime and the larger
// working tables of the calculation are still granted. operator new of the C++
// runtime takes its storage from malloc, so a sweep table that the program obtains
// fails the same way.
//
// The settings are read once when the library is loaded, and LD_PRELOAD and both
// settings are then removed from the environment, so that the commands the program
// runs (the command interpreter, clear, gnuplot) allocate normally.
#include <errno.h>
#include <stddef.h>
#include <stdlib.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace {

size_t limit = 0;                       // 0: no request fails
size_t up_to = static_cast<size_t>(-1);  // the largest request that fails

size_t read_setting(const char* name) {
    const char* text = getenv(name);
    if (text == nullptr) return 0;
    return static_cast<size_t>(strtoull(text, nullptr, 10));
}

__attribute__((constructor)) void read_settings() {
    limit = read_setting("E2E_FAIL_ALLOC_ABOVE");
    if (getenv("E2E_FAIL_ALLOC_UP_TO") != nullptr) up_to = read_setting("E2E_FAIL_ALLOC_UP_TO");
    unsetenv("LD_PRELOAD");
    unsetenv("E2E_FAIL_ALLOC_ABOVE");
    unsetenv("E2E_FAIL_ALLOC_UP_TO");
}

// True when a request of `size` bytes is to fail.
bool refused(size_t size) {
    return limit != 0 && size > limit && size <= up_to;
}

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept {
    if (refused(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    if (size != 0 && count > static_cast<size_t>(-1) / size) {
        errno = ENOMEM;
        return nullptr;
    }
    if (refused(count * size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
    if (refused(size)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc(block, size);
}

}  // extern "C"
