// Files of the working directory through the C library, the same code in every
// build but for the two operations on an open file that each operating system does
// its own way (cut_at_current_position, close_else_cut_at_current_position). Files
// are binary streams: the program writes its own line ends.
//
// A data file is opened for reading and writing, so an existing file is not
// emptied at the opening; it is written from its start, and just before the bytes
// of its first line go in, the open file is cut at that position (its start).
// Whatever then happens, the file holds only bytes of this calculation: all its
// lines after a normal close, the lines that got through after a failed write.
//
// The report file is opened for appending, and its length at the opening is kept.
// A report goes in whole or not at all: when a write, the flush or the close fails,
// the open file is cut back to that length, so that it ends where the earlier
// reports ended and the next save follows them directly. The cut reaches only the
// bytes of this save.
//
// An existing file that may only be read is opened for reading, and its first
// write stops the program, leaving the file as it was. Every failure stops the
// program with exit status 2, but for a lack of memory (ENOMEM), which ends it
// with the memory stop.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "app/fatal.h"
#include "app/platform.h"

// One definition of each per operating system: file_cut_posix.cpp and
// file_cut_windows.cpp. Both return 0 or the system's error number, and leave a
// file that is not a regular file (a device such as /dev/null) as it is.
//
// Cuts off everything after the stream's current position through the open file.
int cut_at_current_position(std::FILE* file);
// Closes a stream that holds no unwritten bytes; when the close fails, cuts the
// file at the position the stream stood at, through the same open file.
int close_else_cut_at_current_position(std::FILE* file);

namespace {

constexpr int file_failure = 2;

[[noreturn]] void stop(std::string cause) { throw FatalStop{file_failure, {std::move(cause)}}; }

// The system's description of the error in errno, or of a generic I/O error
// when the C library left errno unset.
std::string system_error_text(int error) { return std::strerror(error != 0 ? error : EIO); }

// The stop on a refused write, cut or close: the memory stop when the C library
// ran out of memory, otherwise the system's description of the error.
[[noreturn]] void stop_on_error(int error) {
    if (error == ENOMEM) throw memory_stop();
    stop(system_error_text(error));
}

[[noreturn]] void stop_on_open(const std::string& name, int error) {
    if (error == ENOMEM) throw memory_stop();
    stop("Cannot open file '" + name + "': " + system_error_text(error));
}

// Errors that mean "this file may not be written", after which the file is
// tried again for reading alone.
bool is_write_refused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

enum class Mode { read_only, rewrite, append };

class CFile final : public OutputFile {
public:
    CFile(std::FILE* file, Mode mode) : file_(file), mode_(mode) {
        if (mode_ == Mode::append) {
            // The report stream is unbuffered: the report, put together whole by
            // its writer, goes straight to the file in one write, so that when it
            // fails and the file is cut back, no byte of this report is left in a
            // buffer for the close or the flush at the program's exit to append
            // after the cut. The C library has no portable way to drop a buffer,
            // and with a single write a buffer would save nothing. Done before any
            // other use of the stream.
            std::setvbuf(file_, nullptr, _IONBF, 0);
            // The length before this save, kept as a position of the stream. A
            // stream without one (a pipe) has no length to put back.
            has_start_ = std::fseek(file_, 0, SEEK_END) == 0 && std::fgetpos(file_, &start_) == 0;
        }
    }

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // A file left open by a stop is closed without further checks: the program
    // is ending with the first failure already reported.
    ~CFile() override {
        if (file_ != nullptr) std::fclose(file_);
    }

    void write(std::string_view bytes) override {
        if (mode_ == Mode::read_only) stop("Cannot write to file opened for READ");
        if (file_ == nullptr) throw std::logic_error("write to a closed file");
        if (bytes.empty()) return;
        if (mode_ == Mode::rewrite && !cut_) {
            // The first line cuts off what an earlier, longer content left. Cutting
            // before its bytes rather than after them gives the same file when
            // everything is written, and leaves no earlier byte behind when this
            // or a later write fails.
            cut_ = true;
            const int error = cut_at_current_position(file_);
            if (error != 0) stop_on_error(error);
        }
        errno = 0;
        const std::size_t done = std::fwrite(bytes.data(), 1, bytes.size(), file_);
        if (done != bytes.size()) {
            const int error = errno;
            put_back_report();
            stop_on_error(error);
        }
    }

    void close() override {
        if (file_ == nullptr) return;
        if (mode_ == Mode::read_only) {
            std::fclose(release());
            return;
        }
        // A write that stdio buffered fails here at the latest; flushing first
        // keeps its errno, which fclose may overwrite.
        errno = 0;
        if (std::fflush(file_) != 0 || std::ferror(file_) != 0) {
            const int error = errno;
            put_back_report();
            std::fclose(release());
            stop_on_error(error);
        }
        if (mode_ == Mode::append && has_start_ && std::fsetpos(file_, &start_) == 0) {
            // Standing at the old end (appending writes at the end wherever the
            // stream stands): a close that fails cuts the report off there.
            const int error = close_else_cut_at_current_position(release());
            if (error != 0) stop_on_error(error);
            return;
        }
        errno = 0;
        if (std::fclose(release()) != 0) stop_on_error(errno);
    }

private:
    std::FILE* release() { return std::exchange(file_, nullptr); }

    // The report after a failed write or flush: the open file is cut back to its
    // length before this save. Nothing is waiting in a buffer (the stream has
    // none), so nothing reaches the file after the cut. A cut that fails too
    // changes nothing of the stop, which reports the first failure.
    void put_back_report() {
        if (mode_ != Mode::append || !has_start_) return;
        if (std::fsetpos(file_, &start_) == 0) static_cast<void>(cut_at_current_position(file_));
    }

    std::FILE* file_;
    Mode mode_;
    bool cut_ = false;         // a data file: cut already, at its first line
    bool has_start_ = false;   // the report: its length before this save is known
    std::fpos_t start_{};      // the report: the position of that length
};

// The file for reading alone after its opening for writing was refused with
// write_error; a stop when it cannot even be read.
std::unique_ptr<OutputFile> open_for_reading(const std::string& name, int write_error) {
    errno = 0;
    std::FILE* const file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) stop_on_open(name, errno == ENOMEM ? ENOMEM : write_error);
    return std::make_unique<CFile>(file, Mode::read_only);
}

}  // namespace

std::unique_ptr<OutputFile> open_data_file_in_working_directory(const std::string& name) {
    errno = 0;
    std::FILE* file = std::fopen(name.c_str(), "r+b");
    if (file == nullptr) {
        const int error = errno;
        if (is_write_refused(error)) return open_for_reading(name, error);
        if (error != ENOENT) stop_on_open(name, error);
        // Missing: create it.
        errno = 0;
        file = std::fopen(name.c_str(), "w+b");
        if (file == nullptr) stop_on_open(name, errno);
    }
    return std::make_unique<CFile>(file, Mode::rewrite);
}

std::unique_ptr<OutputFile> open_report_file_in_working_directory(const std::string& name) {
    errno = 0;
    std::FILE* const file = std::fopen(name.c_str(), "ab");
    if (file == nullptr) {
        const int error = errno;
        // A read-only report that exists is opened for reading; a missing one in
        // a directory that may not be written then fails to open at all.
        if (is_write_refused(error)) return open_for_reading(name, error);
        stop_on_open(name, error);
    }
    return std::make_unique<CFile>(file, Mode::append);
}
