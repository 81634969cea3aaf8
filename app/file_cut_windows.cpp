// Cutting a file through its open stream, Windows builds.
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>

namespace {

// What kind of file a descriptor is open on. Only a regular file has a length to
// cut. A pipe or a device such as NUL has none, and a pipe has no position either,
// so such a file is neither sought in nor cut: it takes its lines as they come.
struct Kind {
    int error;     // the errno of a failing _fstat64, or 0
    bool regular;  // a regular file (false when _fstat64 failed)
};

Kind kind_of(int fd) {
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0) return {errno, false};
    return {0, (info.st_mode & _S_IFMT) == _S_IFREG};
}

}  // namespace

// Cuts off everything after the stream's current position, through its file
// descriptor; a file that is not a regular file is left as it is, unsought. Returns
// 0, or the errno of the failing call.
int cut_at_current_position(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0) return errno;
    const int fd = _fileno(file);
    const Kind kind = kind_of(fd);
    if (kind.error != 0 || !kind.regular) return kind.error;
    const __int64 at = _lseeki64(fd, 0, SEEK_CUR);
    if (at < 0) return errno;
    // _chsize_s returns the error number itself.
    return _chsize_s(fd, at);
}

// Closes the stream, which holds no unwritten bytes. When the close of a regular
// file fails, the file is cut at the position the stream stood at, through a
// duplicate of its descriptor taken before the close (the descriptor itself is gone
// by then); any other kind of file is only closed. Returns 0, or the errno of the
// failed close (EIO when the library set none).
int close_else_cut_at_current_position(std::FILE* file) {
    const int fd = _fileno(file);
    const __int64 at = kind_of(fd).regular ? _lseeki64(fd, 0, SEEK_CUR) : -1;
    const int kept = at < 0 ? -1 : _dup(fd);
    errno = 0;
    const int closed = std::fclose(file);
    const int error = closed == 0 ? 0 : (errno != 0 ? errno : EIO);
    if (kept >= 0) {
        if (error != 0) static_cast<void>(_chsize_s(kept, at));
        _close(kept);
    }
    return error;
}
