/*
 * Builds result lines by appending a fixed-point number field to its label; two_columns puts two
 * such lines side by side.
 */
#include "app/lines.h"

#include "app/numfmt.h"

std::string labelled(std::string_view label, float value, int width) {
    std::string line(label);
    // The field is right-justified, so blanks pad the gap between the label and a short number.
    line += fixed_field(value, width);
    return line;
}

std::string two_columns(std::string_view left_label, float left, std::string_view right_label,
                        float right) {
    std::string line = labelled(left_label, left, 10);
    line += "     ";
    line += labelled(right_label, right, 10);
    return line;
}
