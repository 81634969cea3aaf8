// Files of the working directory through the C library, the same code in every
// build; the few calls that each operating system makes its own way are those of
// app/file_calls.h. Files are binary streams: the program writes its own line ends.
//
// A data file is opened for reading and writing, so an existing file is not
// emptied at the opening; it is written from its start, and just before the bytes
// of its first line go in, the open file is cut at that position (its start).
// Whatever then happens, the file holds only bytes of this calculation: all its
// lines after a normal close, the lines that got through after a failed write.
// A data file that is there but is not a regular file (a named pipe, a device) is
// opened for writing alone: the program is never a reader of its own data file.
// Were it one, a named pipe whose outside reader quits would still have a reader,
// and once the pipe is full the program would wait for ever instead of meeting a
// refused write. Opening a named pipe for writing waits for a reader to open it.
//
// The report file is opened for appending, and its length at the opening is kept.
// A report goes in whole or not at all: when a write, the flush or the close fails,
// the open file is cut back to that length, so that it ends where the earlier
// reports ended and the next save follows them directly. The cut reaches only the
// bytes of this save. A cut back that fails in turn is told as well.
//
// An existing file that may only be read is opened for reading, and its first
// write stops the program, leaving the file as it was. Every failure stops the
// program with exit status 2, but for a lack of memory (ENOMEM), which ends it
// with the memory stop.

#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/fatal.h"
#include "app/file_calls.h"
#include "app/platform.h"

namespace {

// The stop on a refused write, cut or close: the memory stop when the C library
// ran out of memory, otherwise the system's description of the error; then, when
// the report could not be cut back, a line that says so with its own cause.
[[noreturn]] void stop_on_error(int error, std::vector<std::string> also = {}) {
    FatalStop stop = error == ENOMEM ? memory_stop() : FatalStop{write_failure, {system_error_text(error)}};
    for (std::string& line : also) stop.lines.push_back(std::move(line));
    throw stop;
}

[[noreturn]] void stop_on_open(const std::string& name, int error) {
    if (error == ENOMEM) throw memory_stop();
    throw FatalStop{write_failure, {"Cannot open file '" + name + "': " + system_error_text(error)}};
}

[[noreturn]] void stop_on_read_only() { throw FatalStop{write_failure, {"Cannot write to file opened for READ"}}; }

// Errors that mean "this file may not be written", after which the file is
// tried again for reading alone.
bool is_write_refused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Cuts off everything after the stream's current position, through its descriptor.
// A file that is not a regular file is left as it is, unsought. Returns 0, or the
// errno of the failing call.
int cut_at_current_position(std::FILE* file) {
    errno = 0;
    if (std::fflush(file) != 0) return errno;
    const int fd = file_calls::descriptor(file);
    const file_calls::Kind kind = file_calls::kind_of(fd);
    if (kind.error != 0 || !kind.regular) return kind.error;
    const long long at = file_calls::position(fd);
    if (at < 0) return errno;
    return file_calls::cut(fd, at);
}

// What became of a close that may cut the file.
struct Closed {
    int error = 0;      // of the close, or 0
    int cut_error = 0;  // of the cut after a failed close, or 0
};

// Closes a stream that holds no unwritten bytes. When the close of a regular file
// fails, the file is cut at the position the stream stood at, through a second
// descriptor taken before the close (the stream's own is gone by then); any other
// kind of file is only closed. A failed close without errno counts as EIO.
Closed close_else_cut_at_current_position(std::FILE* file) {
    const int fd = file_calls::descriptor(file);
    const long long at = file_calls::kind_of(fd).regular ? file_calls::position(fd) : -1;
    const int kept = at < 0 ? -1 : file_calls::duplicate(fd);
    errno = 0;
    Closed closed;
    if (std::fclose(file) != 0) closed.error = errno != 0 ? errno : EIO;
    if (kept >= 0) {
        if (closed.error != 0) closed.cut_error = file_calls::cut(kept, at);
        file_calls::close_descriptor(kept);
    }
    return closed;
}

enum class Mode { read_only, rewrite, append };

class CFile final : public OutputFile {
public:
    // `file` is null only for a file that may only be read and is not opened at all
    // (see open_for_reading).
    CFile(std::FILE* file, Mode mode, std::string name) : file_(file), mode_(mode), name_(std::move(name)) {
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
        if (mode_ == Mode::read_only) stop_on_read_only();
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
            stop_on_error(error, put_back_report());
        }
    }

    void close() override {
        if (mode_ == Mode::read_only) {
            if (file_ != nullptr) std::fclose(release());
            return;
        }
        if (file_ == nullptr) return;
        // A write that stdio buffered fails here at the latest; flushing first
        // keeps its errno, which fclose may overwrite.
        errno = 0;
        if (std::fflush(file_) != 0 || std::ferror(file_) != 0) {
            const int error = errno;
            std::vector<std::string> cut_line = put_back_report();
            std::fclose(release());
            stop_on_error(error, std::move(cut_line));
        }
        if (mode_ == Mode::append && has_start_ && std::fsetpos(file_, &start_) == 0) {
            // Standing at the old end (appending writes at the end wherever the
            // stream stands): a close that fails cuts the report off there.
            const Closed closed = close_else_cut_at_current_position(release());
            if (closed.error != 0) stop_on_error(closed.error, cut_back_failed(closed.cut_error));
            return;
        }
        errno = 0;
        if (std::fclose(release()) != 0) stop_on_error(errno);
    }

private:
    std::FILE* release() { return std::exchange(file_, nullptr); }

    // The report after a failed write or flush: the open file is cut back to its
    // length before this save. Nothing is waiting in a buffer (the stream has
    // none), so nothing reaches the file after the cut. Returns the line that the
    // stop adds when the cut back fails too, else nothing.
    std::vector<std::string> put_back_report() {
        if (mode_ != Mode::append || !has_start_) return {};
        if (std::fsetpos(file_, &start_) != 0) return cut_back_failed(errno != 0 ? errno : EIO);
        return cut_back_failed(cut_at_current_position(file_));
    }

    // The line of a cut back that failed with `error`; nothing for 0.
    std::vector<std::string> cut_back_failed(int error) const {
        if (error == 0) return {};
        return {"Cannot cut file '" + name_ + "' back to its length before the save: " + system_error_text(error)};
    }

    std::FILE* file_;
    Mode mode_;
    std::string name_;
    bool cut_ = false;         // a data file: cut already, at its first line
    bool has_start_ = false;   // the report: its length before this save is known
    std::fpos_t start_{};      // the report: the position of that length
};

// A file that is there but is neither a regular file nor a directory: a named pipe
// or a device, which has no length and no content of its own to keep.
bool is_pipe_or_device(const std::string& name) {
    const file_calls::Kind kind = file_calls::kind_of_name(name.c_str());
    return kind.exists && !kind.regular && !kind.directory;
}

// The file for reading alone after its opening for writing was refused with
// write_error; a stop when it cannot even be read. A pipe or a device is not opened
// at all: a named pipe opened for reading would make the program wait for a writer,
// and be a reader of its own file. Its first write stops the program all the same.
std::unique_ptr<OutputFile> open_for_reading(const std::string& name, int write_error) {
    if (is_pipe_or_device(name)) return std::make_unique<CFile>(nullptr, Mode::read_only, name);
    errno = 0;
    std::FILE* const file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) stop_on_open(name, errno == ENOMEM ? ENOMEM : write_error);
    return std::make_unique<CFile>(file, Mode::read_only, name);
}

// The file opened with a mode that writes and never reads ("wb", "ab"). One that may
// not be written but exists is opened for reading instead; a missing one in a
// directory that may not be written fails to open at all.
std::unique_ptr<OutputFile> open_for_writing(const std::string& name, const char* how, Mode mode) {
    errno = 0;
    std::FILE* const file = std::fopen(name.c_str(), how);
    if (file == nullptr) {
        const int error = errno;
        if (is_write_refused(error)) return open_for_reading(name, error);
        stop_on_open(name, error);
    }
    return std::make_unique<CFile>(file, mode, name);
}

}  // namespace

std::unique_ptr<OutputFile> open_data_file_in_working_directory(const std::string& name) {
    // A pipe or a device is opened for writing alone (see above).
    if (is_pipe_or_device(name)) return open_for_writing(name, "wb", Mode::rewrite);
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
    return std::make_unique<CFile>(file, Mode::rewrite, name);
}

std::unique_ptr<OutputFile> open_report_file_in_working_directory(const std::string& name) {
    return open_for_writing(name, "ab", Mode::append);
}
