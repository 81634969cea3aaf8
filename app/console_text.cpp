// UTF-8 texts into the bytes of the console encodings. The program's texts hold
// ASCII and the Russian alphabet only, so a table of those characters is all the
// conversion needs; anything else is a fault in a text and is refused.

#include "app/console_text.h"

#include <stdexcept>

namespace {

constexpr char32_t cyrillic_A = 0x0410;    // А, first capital
constexpr char32_t cyrillic_ya = 0x044F;   // я, last small letter
constexpr char32_t cyrillic_IO = 0x0401;   // Ё
constexpr char32_t cyrillic_io = 0x0451;   // ё

// The next character of a UTF-8 text, starting at pos; pos moves past it.
// Refuses truncated sequences, stray continuation bytes, overlong forms,
// surrogates and values above U+10FFFF.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        smallest = 0x10000;
    } else {
        throw std::invalid_argument("malformed UTF-8 text");
    }
    if (text.size() - pos < length) throw std::invalid_argument("truncated UTF-8 sequence");
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0u) != 0x80u) throw std::invalid_argument("malformed UTF-8 text");
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        throw std::invalid_argument("malformed UTF-8 text");
    }
    pos += length;
    return value;
}

// CP866: А..п at 0x80..0xAF, р..я at 0xE0..0xEF, Ё 0xF0, ё 0xF1.
unsigned char cp866_byte(char32_t c) {
    if (c >= cyrillic_A && c <= 0x043F) return static_cast<unsigned char>(0x80 + (c - cyrillic_A));
    if (c >= 0x0440 && c <= cyrillic_ya) return static_cast<unsigned char>(0xE0 + (c - 0x0440));
    if (c == cyrillic_IO) return 0xF0;
    if (c == cyrillic_io) return 0xF1;
    throw std::invalid_argument("character without a CP866 byte");
}

// CP1251: А..я at 0xC0..0xFF, Ё 0xA8, ё 0xB8.
unsigned char cp1251_byte(char32_t c) {
    if (c >= cyrillic_A && c <= cyrillic_ya) return static_cast<unsigned char>(0xC0 + (c - cyrillic_A));
    if (c == cyrillic_IO) return 0xA8;
    if (c == cyrillic_io) return 0xB8;
    throw std::invalid_argument("character without a CP1251 byte");
}

}  // namespace

std::string to_console_encoding(std::string_view utf8_text, ConsoleEncoding encoding) {
    std::string bytes;
    bytes.reserve(utf8_text.size());
    std::size_t pos = 0;
    while (pos < utf8_text.size()) {
        const std::size_t start = pos;
        const char32_t c = next_code_point(utf8_text, pos);
        if (c < 0x80) {
            bytes.push_back(static_cast<char>(c));
        } else if (encoding == ConsoleEncoding::cp866) {
            bytes.push_back(static_cast<char>(cp866_byte(c)));
        } else if (encoding == ConsoleEncoding::cp1251) {
            bytes.push_back(static_cast<char>(cp1251_byte(c)));
        } else {
            bytes.append(utf8_text.substr(start, pos - start));  // UTF-8: as it is
        }
    }
    return bytes;
}
