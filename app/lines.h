#pragma once
// Labelled lines shared by the results screen and the report. Labels come in the
// bytes of their destination (console encoding or UTF-8); numbers are ASCII.

#include <string>
#include <string_view>

// The label, then the value in a fixed-point field of the given width, 3 decimals.
std::string labelled(std::string_view label, float value, int width);

// Two labelled values in fields of width 10, with 5 blanks between the first
// number and the second label.
std::string two_columns(std::string_view left_label, float left, std::string_view right_label,
                        float right);
