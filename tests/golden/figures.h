#pragma once
// Every figure that one design gives: the engine's values as 32-bit patterns, the
// values the calculation leaves in the session, and digests of the data files, the
// results screen, the report and the record. The golden table holds them for every
// design of designs.h; the test compares them, the writer of the table writes them.

#include <string>
#include <vector>

#include "golden/designs.h"
#include "golden/figure_record.h"

namespace golden {

// Empty when the dialogue accepts every answer of the design, otherwise what it refuses.
std::string refused_answer(const Design& d);

// The figures of one design, in a fixed order.
std::vector<Figure> figures_of(const Design& d);

}  // namespace golden
