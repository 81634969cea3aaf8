#pragma once
// Keyboard input of numbers and the stride of the data files. Each answer is read
// in the same bounded memory whatever the length of its line: only what the rule
// needs is looked at, the rest of the line is passed over.

#include <string_view>

#include "app/console.h"

// One real answer: one line, of which the first 10 characters count, the first
// comma taken as the decimal point. Text that holds no number gives a NaN, which
// every range test of the dialogue refuses. Throws InputEnded at the end of input.
float chislo(Console& console);

// One whole-number menu answer: empty lines are skipped; a line whose first item is
// not a whole number brings " Введен неверный символ, введите повторно..." and a new
// read. Throws InputEnded at the end of input.
int chislointeger(Console& console);

// The chislo rule applied to one line of text (without its line end).
float parse_real(std::string_view line);

// The chislointeger rule applied to one line of text (without its line end): a whole
// number, no item at all (an empty or blank line, skipped), or an item that is not a
// whole number (a letter, a fraction, a comma, semicolon or slash, a number beyond
// the 32-bit range), which brings the retry message.
struct WholeAnswer {
    enum class Kind { number, no_item, bad_item };
    Kind kind;
    int value;   // the number, when kind is number
};
WholeAnswer parse_whole(std::string_view line);

// Stride of "data1" for a frequency in MHz: 5, 7, 9 or 11.
int findeshag(const float& x);
