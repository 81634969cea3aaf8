// Writes the golden table of the menu sessions of sessions.h: every figure of every
// session, one line each. Run it on purpose, when the figures are meant to change:
//
//   write_menu_table tests/data/golden_menu_sessions.txt
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "golden/figure_table.h"
#include "menu/session_figures.h"
#include "menu/sessions.h"

// Exits with 2 on a usage or file error and with 1 on a session name used twice; otherwise it
// writes every session's figures and exits with 0.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_menu_table <table file>\n";
        return 2;
    }
    // The names are checked before the file is opened, so a name used twice leaves an existing
    // table untouched; the test looks sessions up in the table by name.
    std::set<std::string> names;
    for (const menu::MenuSession& session : menu::menu_sessions()) {
        if (!names.insert(session.name).second) {
            std::cerr << session.name << ": the name is used twice\n";
            return 1;
        }
    }

    // Binary mode writes each "\n" as one byte on every platform, so the table has the same bytes
    // wherever it is written.
    std::ofstream table(argv[1], std::ios::binary);
    if (!table) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 2;
    }
    table << "# Golden figures of the menu sessions in tests/menu/sessions.h, written by\n"
             "# write_menu_table. One line per figure: session, figure, value.\n"
             "#   f32 <bits>            a 32-bit float as its bit pattern (decimal after #)\n"
             "#   i32 <n>               a whole number\n"
             "#   text <fnv1a64> <n>    bytes (a data file, a screen, a report) as their\n"
             "#                         FNV-1a 64 digest and their number of lines\n"
             "# calc<k>.   the k-th calculation of the session: the figures with a unit\n"
             "#            (_Hz, _F, _H) as the session holds them while the plots are\n"
             "#            drawn, the others as the calculation leaves them, with the\n"
             "#            screen, the commands and the data files of the step\n"
             "# calc<k>.save<j>.    the j-th save (choice 3) after it: the report appended\n"
             "# calc<k>.choice<n>.  a choice that starts afresh after it\n"
             "# start., end.        the screen before the first answer; the exit\n";
    // Each session gets a comment head with its menu path and typed answers, then one line per
    // figure in the order figures_of gives them.
    for (const menu::MenuSession& session : menu::menu_sessions()) {
        table << "\n# " << session.name << ": " << session.path << "\n"
              << "#   typed: " << menu::typed_answers(session) << "\n";
        for (const golden::Figure& f : menu::figures_of(session)) {
            table << golden::table_line(session.name, f) << "\n";
        }
    }
    // Closing flushes what is still buffered, so the check after it also catches a write that
    // failed at the end.
    table.close();
    if (!table) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 2;
    }
    return 0;
}
