#pragma once
// The console of the dialogue: a line-oriented input and an output stream, with
// the texts of the catalogue shown in the build's encoding and line end.
// Standard output is flushed before every read, so a prompt is on the screen
// before its answer is read. A write to the output that fails (a full disk, a
// file-size limit, a pipe without a reader) stops the program at once with exit
// status 2 and the system's description of the error: what the program shows is
// never lost without a word. A line is read in pieces of a fixed size and handed
// to a reader of the line, which says when it has seen enough; the rest of the line
// is passed over without being stored, so an answer of any length takes the same
// memory.

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/deliverable.h"
#include "app/texts.h"

// Takes the characters of one input line, without its line end, piece by piece.
class LineReader {
public:
    // The next piece of the line; false once nothing more of the line is wanted.
    virtual bool take(std::string_view piece) = 0;

protected:
    ~LineReader() = default;
};

class Console {
public:
    // Converts every text of the catalogue into the build's encoding, once.
    Console(std::istream& in, std::ostream& out, std::ostream& err, const Deliverable& build);

    const Deliverable& build() const { return build_; }

    // A catalogue text as is: no blank added, no line end.
    void text(T id);
    // ASCII characters as is (numbers, rules, blanks).
    void ascii(std::string_view s);
    // The build's line end.
    void end_line();
    // A plain line: one blank, the text, the line end.
    void plain_line(T id);
    // A plain line of ASCII characters (a rule of dashes, "73!"-like texts).
    void plain_ascii_line(std::string_view s);
    // An empty line.
    void empty_line();
    // A prompt: the text, then the output is flushed; the cursor stays after it.
    void prompt(T id);
    void flush();

    // The next line of input, handed to `reader` without its line end (LF, or CR LF)
    // until the reader wants no more; the whole line is consumed either way. A last
    // line without LF counts as a line. False at the end of input, with nothing
    // handed over. Output is flushed before reading.
    bool read_line(LineReader& reader);

    // Lines of a fatal stop, on standard error, after standard output is flushed.
    // Throws nothing: a failing output is left as it is.
    void error_lines(const std::vector<std::string>& lines);

    // The converted bytes of a catalogue text (for tests and for the report writer,
    // which takes the UTF-8 form from utf8() instead).
    const std::string& converted(T id) const { return converted_[static_cast<std::size_t>(id)]; }

private:
    // After each write or flush: a stream that failed throws FatalStop with the
    // error of the write, which is still in errno then.
    void check_written();

    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    const Deliverable& build_;
    std::vector<std::string> converted_;
};
