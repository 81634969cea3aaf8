#pragma once
// The two number layouts of the program, each written once.

#include <span>
#include <string>

// A fixed-point field of the given width with 3 decimals: correctly rounded from the
// exact 32-bit value (ties to even), right-justified, 0 before the point, -0.000 for
// a negative value that rounds to zero, asterisks when too wide, "Infinity",
// "-Infinity" or "NaN" right-justified.
std::string fixed_field(float x, int width);

// One number of a data-file line: 16 columns, 9 significant digits.
std::string free_number(float x);

// A data-file line without its line end: one blank, then the numbers, each further
// number preceded by one blank.
std::string free_line(std::span<const float> values);
