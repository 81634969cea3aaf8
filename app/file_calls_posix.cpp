// The calls on a file of the Linux build.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

#include "app/file_calls.h"

namespace file_calls {

namespace {

// A failed stat leaves errno as the cause and all flags false, so exists is false too; otherwise
// the mode bits decide, and a pipe or device is neither regular nor directory.
Kind kind_from(int result, const struct stat& info) {
    if (result != 0) return {errno, false, false, false};
    return {0, true, S_ISREG(info.st_mode), S_ISDIR(info.st_mode)};
}

}  // namespace

Kind kind_of_name(const char* name) {
    struct stat info {};
    const int result = stat(name, &info);
    return kind_from(result, info);
}

Kind kind_of(int fd) {
    struct stat info {};
    const int result = fstat(fd, &info);
    return kind_from(result, info);
}

int descriptor(std::FILE* file) { return fileno(file); }

// Seeking by 0 from the current place moves nothing and returns the position, or -1 on a pipe.
long long position(int fd) { return lseek(fd, 0, SEEK_CUR); }

// ftruncate's -1 becomes its errno, giving the same 0-or-error-number result as the Windows cut.
int cut(int fd, long long length) { return ftruncate(fd, static_cast<off_t>(length)) == 0 ? 0 : errno; }

int duplicate(int fd) { return dup(fd); }

void close_descriptor(int fd) { close(fd); }

}  // namespace file_calls
