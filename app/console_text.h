#pragma once
// Conversion of the program's UTF-8 texts into the bytes of a console encoding.

#include <string>
#include <string_view>

#include "app/deliverable.h"

// The bytes of a UTF-8 text in the given encoding: unchanged for UTF-8; for CP866 and
// CP1251 every character through a table of the characters the program uses (ASCII,
// the Cyrillic alphabet with Ё and ё). Throws std::invalid_argument for a character
// that has no byte in the encoding.
std::string to_console_encoding(std::string_view utf8_text, ConsoleEncoding encoding);
