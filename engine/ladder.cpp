/*
 * Builds the ladder's element impedances at one frequency, folds them into node impedances from
 * the load or the source end, and drives the ladder to get its currents and voltages.
 * ladder_elements must fill a Ladder before fold_from_load, and drive reads node impedances that
 * only fold_from_load sets; ladder_at runs both steps.
 */
#include "engine/ladder.h"

#include "engine/calculations.h"

namespace {

// ZC = (0, -(1/(C omega))): the product first, then its reciprocal, then the sign
Complex capacitor(const float& C, const float& omega) {
    // Example: C = 1e-10 F at omega 1e9 gives 0.1 and a reactance of 10 ohm, stored as -10 on the
    // imaginary part.
    const float c_omega = C * omega;
    const float x = 1.0f / c_omega;
    return Complex{0.0f, -x};
}

// ZL = (L omega / Q0, L omega): the rounded reactance, then that divided by Q0
Complex coil(const float& L, const float& Q0, const float& omega) {
    const float x = L * omega;
    return Complex{x / Q0, x};
}

}  // namespace

void ladder_elements(const float& f, const float& C1, const float& C2, const float& C3,
                     const float& L1, const float& L2, const float& Q01, const float& Q02,
                     Ladder& lad) {
    lad.omega = 6.283185f * f;
    lad.ZC1 = capacitor(C1, lad.omega);
    lad.ZC2 = capacitor(C2, lad.omega);
    lad.ZC3 = capacitor(C3, lad.omega);
    lad.ZL1 = coil(L1, Q01, lad.omega);
    lad.ZL2 = coil(L2, Q02, lad.omega);
}

void fold_from_load(const float& Rvyh, Ladder& lad) {
    const Complex load{Rvyh, 0.0f};
    // Each node impedance feeds the next, so the steps must run from the load toward the input.
    lad.Z3 = parall(load, lad.ZC3);
    lad.Zb = add(lad.ZL2, lad.Z3);
    lad.Z2 = parall(lad.Zb, lad.ZC2);
    lad.Za = add(lad.ZL1, lad.Z2);
    lad.Zvh = parall(lad.Za, lad.ZC1);
}

Complex fold_from_source(const float& Rvh, const Ladder& lad) {
    const Complex source{Rvh, 0.0f};
    Complex z = parall(source, lad.ZC1);
    z = add(z, lad.ZL1);
    z = parall(z, lad.ZC2);
    z = add(z, lad.ZL2);
    return parall(z, lad.ZC3);
}

Ladder ladder_at(const float& f, const float& C1, const float& C2, const float& C3,
                 const float& L1, const float& L2, const float& Q01, const float& Q02,
                 const float& Rvyh) {
    Ladder lad;
    ladder_elements(f, C1, C2, C3, L1, L2, Q01, Q02, lad);
    fold_from_load(Rvyh, lad);
    return lad;
}

Chain drive(const Ladder& lad, const Complex& Egen, const float& Rgen) {
    Chain c;
    // Rgen adds only to the real part, being a resistance in series with the input.
    const Complex source_and_network{Rgen + lad.Zvh.re, lad.Zvh.im};
    c.Igen = div(Egen, source_and_network);
    c.UC1 = mul(lad.Zvh, c.Igen);
    c.IL1_c = div(c.UC1, lad.Za);
    c.UC2 = mul(lad.Z2, c.IL1_c);
    c.IL2_c = div(c.UC2, lad.Zb);
    c.Unagr = mul(lad.Z3, c.IL2_c);
    return c;
}
