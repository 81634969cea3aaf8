// The console of the dialogue: catalogue texts in the build's encoding, the build's
// line end, and line-by-line input with the output flushed before every read.

#include "app/console.h"

#include <cerrno>
#include <limits>

#include "app/console_text.h"
#include "app/fatal.h"

namespace {

// The characters of a line read in one go, the last place of the buffer being the
// terminating zero that std::istream::getline writes.
constexpr std::streamsize piece_size = 4096;

}  // namespace

Console::Console(std::istream& in, std::ostream& out, std::ostream& err, const Deliverable& build)
    : in_(in), out_(out), err_(err), build_(build) {
    converted_.reserve(text_count);
    for (std::size_t i = 0; i < text_count; ++i) {
        converted_.push_back(to_console_encoding(utf8(static_cast<T>(i)), build.console_encoding));
    }
}

void Console::text(T id) {
    out_ << converted(id);
    check_written();
}

void Console::ascii(std::string_view s) {
    out_ << s;
    check_written();
}

void Console::end_line() {
    out_ << build_.line_end;
    check_written();
}

void Console::plain_line(T id) {
    out_ << ' ' << converted(id) << build_.line_end;
    check_written();
}

void Console::plain_ascii_line(std::string_view s) {
    out_ << ' ' << s << build_.line_end;
    check_written();
}

void Console::empty_line() { end_line(); }

void Console::prompt(T id) {
    text(id);
    flush();
}

void Console::flush() {
    out_.flush();
    check_written();
}

void Console::check_written() {
    if (out_.good()) return;
    // The stream wrote through the system call that failed just now: its errno is
    // the cause.
    throw FatalStop{write_failure, {system_error_text(errno)}};
}

bool Console::read_line(LineReader& reader) {
    flush();
    char piece[piece_size];
    bool started = false;   // some of the line has been read
    bool held_cr = false;   // the last piece ended in a CR, which is dropped if the line ends there
    bool wanted = true;     // the reader still takes characters
    while (true) {
        in_.getline(piece, piece_size);
        const std::streamsize count = in_.gcount();
        if (count == 0 && in_.fail()) {
            // Nothing more to read: the end of input, or the end of a last line that
            // had already filled a piece.
            return started;
        }
        started = true;
        // A piece filled up before the line end: the line goes on. Otherwise the line
        // ended at its LF, which getline took and counted, or at the end of input.
        const bool filled = in_.fail() && !in_.eof();
        const bool line_ends = !filled;
        std::streamsize stored = count;
        if (filled) {
            in_.clear();
        } else if (!in_.eof()) {
            --stored;   // the LF
        }
        std::string_view text(piece, static_cast<std::size_t>(stored));
        // A line typed on Windows, or piped from a file written there, ends in CR LF:
        // one CR at the very end of the line is dropped, any other CR is kept.
        if (held_cr && !text.empty() && wanted) wanted = reader.take("\r");
        held_cr = !text.empty() && text.back() == '\r';
        if (held_cr) text.remove_suffix(1);
        if (!text.empty() && wanted) wanted = reader.take(text);
        if (line_ends) return true;
        if (!wanted) {
            // The rest of the line, passed over without being stored.
            in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            return true;
        }
    }
}

void Console::error_lines(const std::vector<std::string>& lines) {
    if (out_.good()) out_.flush();
    for (const std::string& l : lines) err_ << l << build_.line_end;
    err_.flush();
}
