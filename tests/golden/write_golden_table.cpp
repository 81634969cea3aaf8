// Writes the golden table of the designs of designs.h: every figure of every design,
// one line each. Run it on purpose, when the figures are meant to change:
//
//   write_golden_table tests/data/golden_designs.txt
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "golden/designs.h"
#include "golden/figure_table.h"
#include "golden/figures.h"

// All designs are checked before the file is opened, so a refused or duplicated design leaves any
// existing table untouched. Exit status 1 means a bad design; 2 means a usage or file error.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_golden_table <table file>\n";
        return 2;
    }
    std::set<std::string> names;
    for (const golden::Design& d : golden::designs) {
        const std::string refused = golden::refused_answer(d);
        if (!refused.empty()) {
            std::cerr << d.name << ": the dialogue refuses " << refused << "\n";
            return 1;
        }
        // Duplicate names would give lines that read_figure_table reports as listed twice.
        if (!names.insert(d.name).second) {
            std::cerr << d.name << ": the name is used twice\n";
            return 1;
        }
    }

    // The file is opened in binary mode, so each "\n" is written as a single byte.
    std::ofstream table(argv[1], std::ios::binary);
    if (!table) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 2;
    }
    // Every header line begins with #, which the table reader passes over.
    table << "# Golden figures of the designs in tests/golden/designs.h, written by\n"
             "# write_golden_table. One line per figure: design, figure, value.\n"
             "#   f32 <bits>            a 32-bit float as its bit pattern (decimal after #)\n"
             "#   i32 <n>               a whole number\n"
             "#   text <fnv1a64> <n>    bytes (a data file, a screen, a report) as their\n"
             "#                         FNV-1a 64 digest and their number of lines\n"
             "# Names without a unit are as the session keeps them (pF, uH, MHz, kHz);\n"
             "# _F and _H are farads and henries as the engine gives them.\n";
    for (const golden::Design& d : golden::designs) {
        // A longer line is cut at 255 characters by snprintf. It still starts with "# ", so the
        // reader skips it either way.
        char inputs[256];
        std::snprintf(inputs, sizeof inputs,
                      "# %s: method %d, rule %d, F %g MHz, Qn %g/%g, Q0 %g/%g, Rvh %g, Rvyh %g, "
                      "Rsr %g, Pvh %g",
                      d.name, d.metod, d.rsr_rule, static_cast<double>(d.F),
                      static_cast<double>(d.Qn1), static_cast<double>(d.Qn2),
                      static_cast<double>(d.Q01), static_cast<double>(d.Q02),
                      static_cast<double>(d.Rvh), static_cast<double>(d.Rvyh),
                      static_cast<double>(d.Rsr), static_cast<double>(d.Pvh));
        // An empty line separates the designs, and the reader skips it.
        table << "\n" << inputs << "\n";
        for (const golden::Figure& f : golden::figures_of(d)) {
            table << golden::table_line(d.name, f) << "\n";
        }
    }
    // The stream is closed before it is checked, so a failure to flush the last lines is reported
    // too.
    table.close();
    if (!table) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 2;
    }
    return 0;
}
