// Writes the dense tables, one file per routine, into a folder. Run it on purpose,
// when the figures are meant to change:
//
//   write_dense_tables tests/data
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "dense/dense_tables.h"

// Returns 2 on a usage, open or write failure and 1 when a routine repeats a key; tables written
// before the failure stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_dense_tables <folder of the tables>\n";
        return 2;
    }
    const std::string folder = argv[1];
    for (const dense::Table& t : dense::tables()) {
        // The folder is joined as given, so a folder ending in "/" gives "//", which POSIX paths
        // read as one separator.
        const std::string path = folder + "/" + t.file;
        // Binary mode writes each "\n" unchanged, so the files come out the same on every
        // platform.
        std::ofstream file(path, std::ios::binary);
        if (!file) {
            std::cerr << "cannot open " << path << "\n";
            return 2;
        }
        file << "# Dense table of " << t.routine << ", written by write_dense_tables.\n";
        for (const std::string& line : t.about) file << "# " << line << "\n";
        file << "# A row: the key (" << t.key << "), then one digest per figure: FNV-1a of the\n"
                "# figure's 32-bit patterns over the row's inner inputs in order, folded to 24 bits.\n";
        file << "figures";
        for (const std::string& f : t.figures) file << " " << f;
        file << "\n";
        // Keys are gathered per table; a repeated key stops the program and leaves this file
        // part-written.
        std::set<std::string> keys;
        for (std::size_t i = 0; i < t.rows; ++i) {
            const dense::Row row = t.row(i);
            if (!keys.insert(row.key).second) {
                std::cerr << t.routine << ": the key " << row.key << " is used twice\n";
                return 1;
            }
            file << row.key;
            for (const std::uint32_t d : row.digests) file << " " << dense::hex(d);
            file << "\n";
        }
        // Closing flushes the buffer, so a write failure may only show here; checking before the
        // close could miss it.
        file.close();
        if (!file) {
            std::cerr << "cannot write " << path << "\n";
            return 2;
        }
        std::cout << path << ": " << t.rows << " rows of " << t.figures.size() << " figures\n";
    }
    return 0;
}
