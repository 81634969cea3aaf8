// Checks the line ends of a file byte by byte and names the first fault.
//   line_ends crlf FILE   every line ends in CR LF: no bare LF, no CR CR LF, no CR
//                         elsewhere, and the file ends with a line end
//   line_ends lf FILE     every line ends in LF and the file holds no CR at all
// Exit status 0 when the file passes, 1 with a message when it does not, 2 on misuse.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

int fail(const std::string& file, std::size_t line, std::size_t offset, std::string_view what) {
    std::cout << file << ": line " << line << " (byte " << offset << "): " << what << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string_view(argv[1]) != "crlf" && std::string_view(argv[1]) != "lf")) {
        std::cerr << "usage: line_ends crlf|lf FILE\n";
        return 2;
    }
    const bool crlf = std::string_view(argv[1]) == "crlf";
    const std::string file = argv[2];
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << file << ": cannot be read\n";
        return 2;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return fail(file, 1, 0, "the file is empty");

    std::size_t line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (crlf) {
            if (c == '\r') {
                if (i + 1 < bytes.size() && bytes[i + 1] == '\r') return fail(file, line, i, "CR CR");
                if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') return fail(file, line, i, "CR without LF");
            } else if (c == '\n') {
                if (i == 0 || bytes[i - 1] != '\r') return fail(file, line, i, "bare LF");
                ++line;
            }
        } else {
            if (c == '\r') return fail(file, line, i, "CR in a file with LF line ends");
            if (c == '\n') ++line;
        }
    }
    if (bytes.back() != '\n') return fail(file, line, bytes.size(), "no line end after the last line");
    return 0;
}
