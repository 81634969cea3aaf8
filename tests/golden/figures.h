#pragma once
// Every figure that one design gives: the engine's values as 32-bit patterns, the
// values the calculation leaves in the session, and digests of the data files, the
// results screen, the report and the record. The golden table holds them for every
// design of designs.h; the test compares them, the writer of the table writes them.

#include <string>
#include <vector>

#include "golden/designs.h"

namespace golden {

struct Figure {
    std::string name;
    // "f32 <8 hex digits>", "i32 <number>" or "text <FNV-1a 64, 16 hex digits> <lines>"
    std::string value;
    // the decimal value of an f32 figure (9 significant digits), empty otherwise
    std::string decimal;
};

// Empty when the dialogue accepts every answer of the design, otherwise what it refuses.
std::string refused_answer(const Design& d);

// The figures of one design, in a fixed order.
std::vector<Figure> figures_of(const Design& d);

// One line of the table: "<design> <figure> <value>", then "  # <decimal>" for an
// f32 figure.
std::string table_line(const std::string& design, const Figure& f);

}  // namespace golden
