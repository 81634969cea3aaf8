// The console of the dialogue: catalogue texts in the build's encoding, the build's
// line end, and line-by-line input with the output flushed before every read.

#include "app/console.h"

#include "app/console_text.h"

Console::Console(std::istream& in, std::ostream& out, std::ostream& err, const Deliverable& build)
    : in_(in), out_(out), err_(err), build_(build) {
    converted_.reserve(text_count);
    for (std::size_t i = 0; i < text_count; ++i) {
        converted_.push_back(to_console_encoding(utf8(static_cast<T>(i)), build.console_encoding));
    }
}

void Console::text(T id) { out_ << converted(id); }

void Console::ascii(std::string_view s) { out_ << s; }

void Console::end_line() { out_ << build_.line_end; }

void Console::plain_line(T id) {
    out_ << ' ' << converted(id);
    end_line();
}

void Console::plain_ascii_line(std::string_view s) {
    out_ << ' ' << s;
    end_line();
}

void Console::empty_line() { end_line(); }

void Console::prompt(T id) {
    text(id);
    flush();
}

void Console::flush() { out_.flush(); }

bool Console::read_line(std::string& line) {
    flush();
    if (!std::getline(in_, line)) return false;
    // A line typed on Windows, or piped from a file written there, ends in CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void Console::error_lines(const std::vector<std::string>& lines) {
    flush();
    for (const std::string& l : lines) err_ << l << build_.line_end;
    err_.flush();
}
