// Cutting a data file through its open stream, Linux build.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

// Cuts off everything after the stream's current position, through its file
// descriptor. Only a regular file has a length; a device such as /dev/null or
// /dev/full is left as it is. Returns 0, or the errno of the failing call.
int cut_at_current_position(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0) return errno;
    const int fd = fileno(file);
    struct stat info {};
    if (fstat(fd, &info) != 0) return errno;
    if (!S_ISREG(info.st_mode)) return 0;
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0) return errno;
    if (ftruncate(fd, at) != 0) return errno;
    return 0;
}
