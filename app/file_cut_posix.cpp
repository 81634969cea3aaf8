// Cutting a file through its open stream, Linux build.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// What kind of file a descriptor is open on. Only a regular file has a length to
// cut. A named pipe, a pipe or a device such as /dev/null has none, and a pipe has
// no position either, so such a file is neither sought in nor cut: it takes its
// lines as they come.
struct Kind {
    int error;     // the errno of a failing fstat, or 0
    bool regular;  // a regular file (false when fstat failed)
};

Kind kind_of(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return {errno, false};
    return {0, S_ISREG(info.st_mode)};
}

}  // namespace

// Cuts off everything after the stream's current position, through its file
// descriptor; a file that is not a regular file is left as it is, unsought. Returns
// 0, or the errno of the failing call.
int cut_at_current_position(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0) return errno;
    const int fd = fileno(file);
    const Kind kind = kind_of(fd);
    if (kind.error != 0 || !kind.regular) return kind.error;
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0) return errno;
    if (ftruncate(fd, at) != 0) return errno;
    return 0;
}

// Closes the stream, which holds no unwritten bytes. When the close of a regular
// file fails, the file is cut at the position the stream stood at, through a
// duplicate of its descriptor taken before the close (the descriptor itself is gone
// by then); any other kind of file is only closed. Returns 0, or the errno of the
// failed close (EIO when the library set none).
int close_else_cut_at_current_position(std::FILE* file) {
    const int fd = fileno(file);
    const off_t at = kind_of(fd).regular ? lseek(fd, 0, SEEK_CUR) : -1;
    const int kept = at < 0 ? -1 : dup(fd);
    errno = 0;
    const int closed = std::fclose(file);
    const int error = closed == 0 ? 0 : (errno != 0 ? errno : EIO);
    if (kept >= 0) {
        if (error != 0) static_cast<void>(ftruncate(kept, at));
        close(kept);
    }
    return error;
}
