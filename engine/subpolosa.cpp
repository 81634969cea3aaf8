#include "engine/subpolosa.h"

#include <cmath>
#include <cstddef>
#include <memory>

#include "engine/ladder.h"

// Step: 500 Hz below 1.1 MHz, 329.31 + 1.552e-4 F rounded to whole hertz up to
// 30.1 MHz, 5000 Hz from there on. nsweep = (fmax - fstart)/deltaf rounded, halves
// away from zero.
void delta(const float& F, const float& fstart, const float& fmax, float& deltaf, int& nsweep) {
    if (F < 1100000.0f) {
        deltaf = 500.0f;
    } else if (F < 30100000.0f) {
        const float slope = F * 1.552e-4f;
        const float linear = 329.31f + slope;
        deltaf = std::round(linear);
    } else {
        deltaf = 5000.0f;
    }
    const float span = fmax - fstart;
    const float steps = span / deltaf;
    nsweep = static_cast<int>(std::round(steps));
}

namespace {

constexpr float kMarker = -10.0f;   // all three entries of a column outside the band
constexpr std::size_t kColumn = 3;  // frequency, attenuation, magnitude

bool marked(std::span<const float> achh, std::size_t column) {
    return achh[column * kColumn + 1] < 0.0f;
}

void mark(std::span<float> achh, std::size_t column) {
    achh[column * kColumn] = kMarker;
    achh[column * kColumn + 1] = kMarker;
    achh[column * kColumn + 2] = kMarker;
}

}  // namespace

namespace detail {

// With no unmarked column the sweep has no point within 1 dB of the reference;
// the width is then 0, a finite value that the application can show.
float band_width(std::span<float> achh) {
    const std::size_t n = achh.size() / kColumn;

    // Outside the band: more than 1 dB away from the reference (exactly 1 dB stays in).
    for (std::size_t i = 0; i < n; ++i) {
        if (achh[i * kColumn + 1] > 1.0f) {
            mark(achh, i);
        }
    }

    // A band end is an unmarked column followed by a marked one.
    int band_ends = 0;
    std::size_t first_end = 0;
    std::size_t second_end = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (!marked(achh, i - 1) && marked(achh, i)) {
            ++band_ends;
            if (band_ends == 1) {
                first_end = i;
            } else if (band_ends == 2) {
                second_end = i;
            }
        }
    }

    // Of two closed stretches the first goes, of three the first two.
    std::size_t drop_through = 0;
    bool drop = false;
    if (band_ends == 2) {
        drop = true;
        drop_through = first_end;
    } else if (band_ends == 3) {
        drop = true;
        drop_through = second_end;
    }
    if (drop) {
        for (std::size_t i = 0; i <= drop_through; ++i) {
            mark(achh, i);
        }
    }

    // Width: the last unmarked frequency minus the first.
    bool found = false;
    float lowest = 0.0f;
    float highest = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        if (!marked(achh, i)) {
            if (!found) {
                lowest = achh[i * kColumn];
                found = true;
            }
            highest = achh[i * kColumn];
        }
    }
    if (!found) {
        return 0.0f;
    }
    return highest - lowest;
}

}  // namespace detail

// The load voltage of the ladder driven from Egen behind Rvh, and its attenuation |20 log10 |Uvyh_c/Unagr|| in dB at every swept point.
void fpolosa(const float& C1, const float& C2, const float& C3, const float& L1, const float& L2,
             const Complex& Egen, const float& Rvh, const float& Rvyh, const float& Q01,
             const float& Q02, const float& fstart, const float& deltaf, const Complex& Uvyh_c,
             const int& nsweep, const int& ngraf, float& polosa1db, std::span<float> graf) {
    const std::size_t columns = nsweep > 0 ? static_cast<std::size_t>(nsweep) : 0;
    // The sweep writes every entry before any is read, so the table is not zero-filled.
    const std::unique_ptr<float[]> table = std::make_unique_for_overwrite<float[]>(columns * kColumn);
    const std::span<float> achh(table.get(), columns * kColumn);

    float f = fstart;
    for (std::size_t i = 0; i < columns; ++i) {
        const Ladder lad = ladder_at(f, C1, C2, C3, L1, L2, Q01, Q02, Rvyh);
        const Complex Unagr = drive(lad, Egen, Rvh).Unagr;

        const Complex ratio = div(Uvyh_c, Unagr);
        const float level = log10_32(magnitude(ratio));
        const float dB = 20.0f * level;

        achh[i * kColumn] = f;
        achh[i * kColumn + 1] = std::fabs(dB);
        achh[i * kColumn + 2] = magnitude(Unagr);
        f = f + deltaf;
    }

    // graf takes columns nsweep - ngraf .. nsweep - 1 (the last swept column is left
    // out), before any column is marked.
    for (int j = 1; j <= ngraf; ++j) {
        const std::size_t column = static_cast<std::size_t>(nsweep - ngraf - 1 + j) - 1;
        const std::size_t point = static_cast<std::size_t>(j - 1) * 2;
        graf[point] = achh[column * kColumn];
        graf[point + 1] = achh[column * kColumn + 2];
    }

    polosa1db = detail::band_width(achh);
}
