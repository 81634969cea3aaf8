// The calls on a file of the Windows builds.
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>

#include "app/file_calls.h"

namespace file_calls {

namespace {

// The mode is masked to its type bits, so permission bits do not stop a regular file from
// comparing equal to _S_IFREG.
Kind kind_from(int result, const struct _stat64& info) {
    if (result != 0) return {errno, false, false, false};
    const int type = info.st_mode & _S_IFMT;
    return {0, true, type == _S_IFREG, type == _S_IFDIR};
}

}  // namespace

Kind kind_of_name(const char* name) {
    struct _stat64 info {};
    const int result = _stat64(name, &info);
    return kind_from(result, info);
}

Kind kind_of(int fd) {
    struct _stat64 info {};
    const int result = _fstat64(fd, &info);
    return kind_from(result, info);
}

int descriptor(std::FILE* file) { return _fileno(file); }

// A 64-bit seek by 0 from the current place reports the position without moving it, so files past
// 2 GB still fit in long long.
long long position(int fd) { return _lseeki64(fd, 0, SEEK_CUR); }

// _chsize_s returns the error number itself.
int cut(int fd, long long length) { return _chsize_s(fd, length); }

// _dup returns -1 on failure, which the caller takes as no second descriptor.
int duplicate(int fd) { return _dup(fd); }

void close_descriptor(int fd) { _close(fd); }

}  // namespace file_calls
