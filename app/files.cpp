// Files of the working directory through the C library, the same code in every
// build but for the cut of a data file (cut_at_current_position), which each
// operating system does its own way. Files are binary streams: the program writes
// its own line ends.
//
// A data file is opened for reading and writing, so an existing file is not
// emptied at the opening; it is written from its start, and just before the bytes
// of its first line go in, the open file is cut at that position (its start).
// Whatever then happens, the file holds only bytes of this calculation: all its
// lines after a normal close, the lines that got through after a failed write.
// The report file is opened for appending. An existing file that may only be read
// is opened for reading, and its first write stops the program, leaving the file
// as it was. Every failure stops the program with exit status 2.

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

// Cuts off everything after the stream's current position through the open file;
// a file that is not a regular file is left alone. Returns 0 or the system's
// error number. One definition per operating system: file_cut_posix.cpp and
// file_cut_windows.cpp.
int cut_at_current_position(std::FILE* file);

namespace {

constexpr int file_failure = 2;

[[noreturn]] void stop(std::string cause) { throw FatalStop{file_failure, {std::move(cause)}}; }

// The system's description of the error in errno, or of a generic I/O error
// when the C library left errno unset.
std::string system_error_text(int error) { return std::strerror(error != 0 ? error : EIO); }

[[noreturn]] void stop_on_open(const std::string& name, int error) {
    stop("Cannot open file '" + name + "': " + system_error_text(error));
}

// Errors that mean "this file may not be written", after which the file is
// tried again for reading alone.
bool is_write_refused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

enum class Mode { read_only, rewrite, append };

class CFile final : public OutputFile {
public:
    CFile(std::FILE* file, Mode mode) : file_(file), mode_(mode) {}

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
            if (error != 0) stop(system_error_text(error));
        }
        errno = 0;
        const std::size_t done = std::fwrite(bytes.data(), 1, bytes.size(), file_);
        if (done != bytes.size()) stop(system_error_text(errno));
    }

    void close() override {
        std::FILE* const file = file_;
        file_ = nullptr;
        if (file == nullptr) return;
        if (mode_ == Mode::read_only) {
            std::fclose(file);
            return;
        }
        // A write that stdio buffered fails here at the latest; flushing first
        // keeps its errno, which fclose may overwrite.
        errno = 0;
        if (std::fflush(file) != 0 || std::ferror(file) != 0) {
            const int error = errno;
            std::fclose(file);
            stop(system_error_text(error));
        }
        errno = 0;
        if (std::fclose(file) != 0) stop(system_error_text(errno));
    }

private:
    std::FILE* file_;
    Mode mode_;
    bool cut_ = false;  // a data file: cut already, at its first line
};

// The file for reading alone after its opening for writing was refused with
// write_error; a stop when it cannot even be read.
std::unique_ptr<OutputFile> open_for_reading(const std::string& name, int write_error) {
    std::FILE* const file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) stop_on_open(name, write_error);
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
