// Cutting a file through its open stream, Linux build.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Cuts the file of `fd` at `at` bytes. Only a regular file has a length; a device
// such as /dev/null or /dev/full is left as it is. Returns 0, or the errno of the
// failing call.
int cut_descriptor(int fd, off_t at) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return errno;
    if (!S_ISREG(info.st_mode)) return 0;
    if (ftruncate(fd, at) != 0) return errno;
    return 0;
}

}  // namespace

// Cuts off everything after the stream's current position, through its file
// descriptor. Returns 0, or the errno of the failing call.
int cut_at_current_position(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0) return errno;
    const int fd = fileno(file);
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0) return errno;
    return cut_descriptor(fd, at);
}

// Closes the stream, which holds no unwritten bytes. When the close fails, the
// file is cut at the position the stream stood at, through a duplicate of its
// descriptor taken before the close (the descriptor itself is gone by then).
// Returns 0, or the errno of the failed close (EIO when the library set none).
int close_else_cut_at_current_position(std::FILE* file) {
    const int fd = fileno(file);
    const off_t at = lseek(fd, 0, SEEK_CUR);
    const int kept = at < 0 ? -1 : dup(fd);
    errno = 0;
    const int closed = std::fclose(file);
    const int error = closed == 0 ? 0 : (errno != 0 ? errno : EIO);
    if (kept >= 0) {
        if (error != 0) static_cast<void>(cut_descriptor(kept, at));
        close(kept);
    }
    return error;
}
