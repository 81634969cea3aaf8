#pragma once
// Figures as the golden tables hold them: a 32-bit float as its bit pattern with its
// decimal value beside it, a whole number, or bytes (a data file, a screen, a report)
// as their FNV-1a 64 digest and their number of lines.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/complex.h"

namespace golden {

struct Figure {
    std::string name;
    // "f32 <8 hex digits>", "i32 <number>" or "text <FNV-1a 64, 16 hex digits> <lines>"
    std::string value;
    // the decimal value of an f32 figure (9 significant digits), empty otherwise
    std::string decimal;
};

inline std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The figures of one case, in the order they are recorded.
class Figures {
public:
    void f32(const std::string& name, float x) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(std::bit_cast<std::uint32_t>(x)));
        char dec[40];
        std::snprintf(dec, sizeof dec, "%.9g", static_cast<double>(x));
        all.push_back({name, std::string("f32 ") + hex, dec});
    }
    void complex(const std::string& name, const Complex& z) {
        f32(name + ".re", z.re);
        f32(name + ".im", z.im);
    }
    void i32(const std::string& name, long long n) { all.push_back({name, "i32 " + std::to_string(n), ""}); }
    void text(const std::string& name, std::string_view bytes) {
        std::size_t lines = 0;
        for (const char c : bytes) lines += c == '\n' ? 1 : 0;
        char hex[24];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a64(bytes)));
        all.push_back({name, std::string("text ") + hex + " " + std::to_string(lines), ""});
    }

    std::vector<Figure> all;
};

}  // namespace golden
