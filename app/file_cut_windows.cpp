// Cutting a data file through its open stream, Windows builds.
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>

// Cuts off everything after the stream's current position, through its file
// descriptor. Only a regular file has a length; a device such as NUL is left as
// it is. Returns 0, or the errno of the failing call.
int cut_at_current_position(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0) return errno;
    const int fd = _fileno(file);
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0) return errno;
    if ((info.st_mode & _S_IFMT) != _S_IFREG) return 0;
    const __int64 at = _lseeki64(fd, 0, SEEK_CUR);
    if (at < 0) return errno;
    // _chsize_s returns the error number itself.
    return _chsize_s(fd, at);
}
