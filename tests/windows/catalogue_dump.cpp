// Writes every console text of the catalogue, one text a line (LF), into three
// files: as UTF-8, and converted to CP866 and to CP1251 by the program's own
// conversion. The CI script decodes the two code-page files with iconv and
// compares them with the UTF-8 file, so the conversion table is checked against
// the system's code-page tables rather than against itself.
//   catalogue_dump DIR    writes DIR/utf8.txt, DIR/cp866.txt, DIR/cp1251.txt
// Built natively and with MinGW-w64 (then run under wine).

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/console_text.h"
#include "app/texts.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: catalogue_dump DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    struct Target {
        const char* file;
        ConsoleEncoding encoding;
    };
    const Target targets[] = {
        {"utf8.txt", ConsoleEncoding::utf8},
        {"cp866.txt", ConsoleEncoding::cp866},
        {"cp1251.txt", ConsoleEncoding::cp1251},
    };
    int status = 0;
    for (const Target& target : targets) {
        std::ofstream out(dir + "/" + target.file, std::ios::binary);
        for (std::size_t i = 0; i < text_count; ++i) {
            const std::string_view text = utf8(static_cast<T>(i));
            if (text.find_first_of("\r\n") != std::string_view::npos) {
                std::cerr << "text " << i << " holds a line end\n";
                status = 1;
            }
            try {
                out << to_console_encoding(text, target.encoding) << '\n';
            } catch (const std::exception& e) {
                std::cerr << "text " << i << " has no " << target.file << " form: " << e.what() << '\n';
                out << "<text " << i << " not converted>\n";
                status = 1;
            }
        }
        out.close();
        if (!out) {
            std::cerr << dir << "/" << target.file << ": cannot be written\n";
            status = 2;
        }
    }
    return status;
}
