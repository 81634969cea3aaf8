// A preloaded library for the end-to-end sessions that makes the cut of a file fail:
// every ftruncate to a length above zero fails with EIO, as on a failing disk. A cut
// to zero (the first line of a data file) is let through, so that a session gets as
// far as the cut back of a report that could not be written whole. LD_PRELOAD is
// taken out of the environment, so the commands that the program runs are left
// alone.
#include <errno.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void take_the_preload_out_of_the_environment() { unsetenv("LD_PRELOAD"); }

int cut(int fd, off_t length) {
    if (length > 0) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(syscall(SYS_ftruncate, fd, length));
}

}  // namespace

extern "C" {

int ftruncate(int fd, off_t length) noexcept { return cut(fd, length); }
int ftruncate64(int fd, off_t length) noexcept { return cut(fd, length); }

}
