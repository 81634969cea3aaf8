#pragma once
// What the program needs of its platform: running a command through the command
// interpreter, a pause of one second, today's date and the files of the working
// directory. main() hands the real one to the main loop; tests, fuzzers and soaks
// hand in stand-ins.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/deliverable.h"

// An open text file. Every failure ends the program: the calls throw FatalStop
// with exit status 2 and the cause as its message line, or, when the C library
// runs out of memory (ENOMEM) at the opening, a write or the close, the memory
// stop of app/fatal.h.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Bytes as they go into the file, line ends included: a line of a data file,
    // or a whole report, which goes into the report file in one write.
    virtual void write(std::string_view bytes) = 0;
    // Closes the file. A data file that was written to then holds exactly what was
    // written to it; one closed with nothing written keeps what it held, since it
    // is cut only by its first write. When a write or the close of a data file
    // fails, the file holds the bytes that got through and nothing of what it held
    // before. When a write or the close of the report fails, the report is cut
    // back, through the open file, to the length it had at the opening: the file
    // keeps its earlier bytes and nothing of this report.
    virtual void close() = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    // Runs a command line through the command interpreter and waits for it; the
    // result is not examined. The caller flushes its output first.
    virtual void run_command(const std::string& command) = 0;
    // Sleeps for one second.
    virtual void pause_one_second() = 0;
    // The local calendar date as CCYYMMDD, or nothing when the platform has none.
    virtual std::optional<std::string> today() = 0;
    // A data file, opened by bare name for reading and writing: created when
    // missing, not emptied at the opening, written from its start; its first line
    // cuts off, through the open file, everything that followed it. A file that is
    // there but is not a regular file (a named pipe, a device such as /dev/null) is
    // opened for writing alone and not cut: it takes the lines as they come, and a
    // named pipe waits at the opening for a reader. An existing file that may only be
    // read is opened for reading, and its first write fails with
    // "Cannot write to file opened for READ", leaving the file as it was. A file
    // that can be neither opened nor created fails with
    // "Cannot open file '<name>': <system's text>".
    virtual std::unique_ptr<OutputFile> open_data_file(const std::string& name) = 0;
    // The report file, opened for appending and created when missing; failures as
    // for a data file, but that a failed write or close leaves the file as long
    // as it was at the opening (see OutputFile::close).
    virtual std::unique_ptr<OutputFile> open_report_file(const std::string& name) = 0;
};

// Files of the working directory through the C library, the same code in every
// build but for the cut of an open file, which each operating system does its own
// way.
std::unique_ptr<OutputFile> open_data_file_in_working_directory(const std::string& name);
std::unique_ptr<OutputFile> open_report_file_in_working_directory(const std::string& name);

// The process entry of a deliverable: the real console (standard input, output and
// error) and the real platform of this operating system, then the main loop.
// Returns the exit status. On Linux it first ignores two signals whose default
// action would end the program in the middle of a write: that of a file-size limit
// (SIGXFSZ) and that of a pipe whose reader has gone (SIGPIPE). Such a write then
// fails as a refused write, with the system's text ("File too large", "Broken
// pipe") and exit status 2, and a report is cut back as after any other refused
// write. Windows has no such signals.
int parvelo_main(const Deliverable& build);

// While one lives, the signals are as the process got them at its start, so that a
// command that the program runs starts as it would from the user's shell: under a
// file-size limit or on a pipe without a reader the command meets the signal's
// default action, not the program's ignore. The program writes no file while it
// waits for a command, so it loses nothing for that time. One definition per
// operating system; nothing to do on Windows.
class InheritedSignals {
public:
    InheritedSignals();
    ~InheritedSignals();
    InheritedSignals(const InheritedSignals&) = delete;
    InheritedSignals& operator=(const InheritedSignals&) = delete;
};
