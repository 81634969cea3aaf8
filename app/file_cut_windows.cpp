// Cutting a file through its open stream, Windows builds.
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>

namespace {

// Cuts the file of `fd` at `at` bytes. Only a regular file has a length; a device
// such as NUL is left as it is. Returns 0, or the errno of the failing call.
int cut_descriptor(int fd, __int64 at) {
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0) return errno;
    if ((info.st_mode & _S_IFMT) != _S_IFREG) return 0;
    // _chsize_s returns the error number itself.
    return _chsize_s(fd, at);
}

}  // namespace

// Cuts off everything after the stream's current position, through its file
// descriptor. Returns 0, or the errno of the failing call.
int cut_at_current_position(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0) return errno;
    const int fd = _fileno(file);
    const __int64 at = _lseeki64(fd, 0, SEEK_CUR);
    if (at < 0) return errno;
    return cut_descriptor(fd, at);
}

// Closes the stream, which holds no unwritten bytes. When the close fails, the
// file is cut at the position the stream stood at, through a duplicate of its
// descriptor taken before the close (the descriptor itself is gone by then).
// Returns 0, or the errno of the failed close (EIO when the library set none).
int close_else_cut_at_current_position(std::FILE* file) {
    const int fd = _fileno(file);
    const __int64 at = _lseeki64(fd, 0, SEEK_CUR);
    const int kept = at < 0 ? -1 : _dup(fd);
    errno = 0;
    const int closed = std::fclose(file);
    const int error = closed == 0 ? 0 : (errno != 0 ? errno : EIO);
    if (kept >= 0) {
        if (error != 0) static_cast<void>(cut_descriptor(kept, at));
        _close(kept);
    }
    return error;
}
