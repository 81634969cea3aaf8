#include "engine/s11module.h"

#include <cstddef>

#include "engine/ladder.h"

// q = (Z0 - Z)/(Z + Z0), g = |q|, swr = (1 + g)/(1 - g).
// g is written first and swr is formed from the value written.
void swrsub(const Complex& Z, const Complex& Z0, float& g, float& swr) {
    const Complex difference = sub(Z0, Z);
    const Complex sum = add(Z, Z0);
    const Complex q = div(difference, sum);
    g = magnitude(q);
    const float numerator = 1.0f + g;
    const float denominator = 1.0f - g;
    swr = numerator / denominator;
}

// The output port first (Zvyh against Rvyh, into S22), then the input port
// (Zvh against Rvh, into S11).
void fs11(const float& F, const float& Q01, const float& Q02, const float& Rvh, const float& Rvyh,
          const float& C1, const float& C2, const float& C3, const float& L1, const float& L2,
          float& S11, float& S22) {
    float swr = 0.0f;

    Ladder lad;
    ladder_elements(F, C1, C2, C3, L1, L2, Q01, Q02, lad);
    const Complex Zvyh = fold_from_source(Rvh, lad);
    swrsub(Zvyh, Complex{Rvyh, 0.0f}, S22, swr);

    fold_from_load(Rvyh, lad);
    swrsub(lad.Zvh, Complex{Rvh, 0.0f}, S11, swr);
}

// Two passes over the same grid, each starting the running sum afresh at f0:
// the output port into s11port1, then the input port into s11port2.
// A point is (f 1e-6 in MHz, reflection magnitude, swr).
void subs11(const float& Q01, const float& Q02, const float& C1, const float& C2, const float& C3,
            const float& L1, const float& L2, const float& f0, const float& deltaf,
            const int& ngraf, const float& Rvh, const float& Rvyh,
            std::span<float> s11port1, std::span<float> s11port2) {
    const Complex output_reference{Rvyh, 0.0f};
    const Complex input_reference{Rvh, 0.0f};

    float f = f0;
    for (int k = 0; k < ngraf; ++k) {
        Ladder lad;
        ladder_elements(f, C1, C2, C3, L1, L2, Q01, Q02, lad);
        const Complex Zvyh = fold_from_source(Rvh, lad);
        const std::size_t at = static_cast<std::size_t>(k) * 3;
        swrsub(Zvyh, output_reference, s11port1[at + 1], s11port1[at + 2]);
        s11port1[at] = f * 1e-6f;
        f = f + deltaf;
    }

    f = f0;
    for (int k = 0; k < ngraf; ++k) {
        const Ladder lad = ladder_at(f, C1, C2, C3, L1, L2, Q01, Q02, Rvyh);
        const std::size_t at = static_cast<std::size_t>(k) * 3;
        swrsub(lad.Zvh, input_reference, s11port2[at + 1], s11port2[at + 2]);
        s11port2[at] = f * 1e-6f;
        f = f + deltaf;
    }
}
