#pragma once
// The few calls on a file that each operating system makes its own way: the kind of
// a file, the position of an open file, cutting it, and a second descriptor of it.
// One definition per system (file_calls_posix.cpp, file_calls_windows.cpp); the
// logic that uses them is the same in every build (files.cpp).

#include <cstdio>

namespace file_calls {

// What kind of file a name or a descriptor stands for. Only a regular file has a
// length to cut; a named pipe, a pipe or a device (/dev/null, NUL) has none, and a
// pipe has no position either.
struct Kind {
    int error = 0;           // the errno of a failing query, or 0
    bool exists = false;     // the name names a file (false when the query failed)
    bool regular = false;    // a regular file
    bool directory = false;  // a directory
};

// The kind of the file that a name of the working directory stands for, links
// followed; a missing file has error ENOENT.
Kind kind_of_name(const char* name);
// The kind of the file that an open descriptor stands for.
Kind kind_of(int fd);
// The descriptor of an open stream.
int descriptor(std::FILE* file);
// The descriptor's position in its file, or -1 with errno set.
long long position(int fd);
// Cuts the file at `length` bytes; 0, or the system's error number.
int cut(int fd, long long length);
// A second descriptor of the same open file, or -1.
int duplicate(int fd);
void close_descriptor(int fd);

}  // namespace file_calls
