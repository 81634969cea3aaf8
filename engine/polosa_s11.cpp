#include "engine/polosa_s11.h"

#include <cstddef>
#include <memory>

#include "engine/ladder.h"
#include "engine/s11module.h"

namespace detail {

// The crossing list holds five frequencies; crossings after the fifth are not
// counted, so the width stays that of the five recorded (the fourth to the fifth).
// No crossing at all defines no band: the width is then 0.
float crossing_width(std::span<const float> g, const float& f0, const float& deltaf) {
    constexpr float level = 0.1f;
    constexpr int room = 5;
    double xpolosa[room] = {};
    int npolosa = 0;

    float f = f0;
    for (std::size_t k = 1; k < g.size(); ++k) {
        const float below = g[k - 1];
        const float above = g[k];
        const bool rising = below < level && above > level;
        const bool falling = below > level && above < level;
        if ((rising || falling) && npolosa < room) {
            xpolosa[npolosa] = static_cast<double>(f);
            ++npolosa;
        }
        f = f + deltaf;
    }

    // Hz to kHz with the 32-bit 0.001 widened to 64 bits.
    const double c = static_cast<double>(0.001f);
    if (npolosa == 0) {
        return 0.0f;
    }
    if (npolosa == 1) {
        const double width = c * xpolosa[0];
        return static_cast<float>(width);
    }
    const double distance = xpolosa[npolosa - 1] - xpolosa[npolosa - 2];
    const double width = c * distance;
    return static_cast<float>(width);
}

}  // namespace detail

// The input reflection against Rvh at ngraf points from fstart, then the width
// between its crossings of the level 0.1.
void subpolosa11(const float& Q01, const float& Q02, const float& C1, const float& C2,
                 const float& C3, const float& L1, const float& L2, const float& fstart,
                 const float& deltaf, const int& ngraf, const float& Rvh, const float& Rvyh,
                 float& polosa01) {
    const std::size_t n = ngraf > 0 ? static_cast<std::size_t>(ngraf) : 0;
    // The sweep writes every entry before any is read, so the table is not zero-filled.
    const std::unique_ptr<float[]> table = std::make_unique_for_overwrite<float[]>(n);
    const std::span<float> g(table.get(), n);
    const Complex reference{Rvh, 0.0f};

    float f = fstart;
    for (std::size_t k = 0; k < n; ++k) {
        const Ladder lad = ladder_at(f, C1, C2, C3, L1, L2, Q01, Q02, Rvyh);
        float swr = 0.0f;
        swrsub(lad.Zvh, reference, g[k], swr);
        f = f + deltaf;
    }

    polosa01 = detail::crossing_width(g, fstart, deltaf);
}
