#pragma once
// The ladder model shared by every analysis routine of the engine:
// C1 shunt, L1 series, C2 shunt, L2 series, C3 shunt, load Rvyh.
// Capacitors are lossless; a coil has the series loss resistance omega*L/Q0.

#include "engine/complex.h"

// The element impedances and the node impedances of the fold from the load end.
struct Ladder {
    float omega = 0.0f;
    Complex ZC1, ZC2, ZC3;   // capacitors
    Complex ZL1, ZL2;        // coils with their loss
    Complex Z3;              // C3 parallel to the load
    Complex Zb;              // L2 in series with Z3
    Complex Z2;              // C2 parallel to Zb
    Complex Za;              // L1 in series with Z2
    Complex Zvh;             // C1 parallel to Za: the input impedance
};

// omega = 6.283185 f and the five element impedances at f.
void ladder_elements(const float& f, const float& C1, const float& C2, const float& C3,
                     const float& L1, const float& L2, const float& Q01, const float& Q02,
                     Ladder& lad);

// The fold from the load end: Z3, Zb, Z2, Za and Zvh from the element impedances.
void fold_from_load(const float& Rvyh, Ladder& lad);

// The fold from the source end: Rvh across the input, the load disconnected;
// the impedance seen at the output terminals.
Complex fold_from_source(const float& Rvh, const Ladder& lad);

// Currents and voltages along the ladder driven by the EMF Egen behind the source
// resistance Rgen: Igen into the input, UC1 across C1, IL1_c through L1, UC2 across
// C2, IL2_c through L2 and Unagr across the load.
struct Chain {
    Complex Igen, UC1, IL1_c, UC2, IL2_c, Unagr;
};

//   Igen = Egen/((Rgen + Re Zvh) + j Im Zvh), UC1 = Zvh Igen, IL1_c = UC1/Za,
//   UC2 = Z2 IL1_c, IL2_c = UC2/Zb, Unagr = Z3 IL2_c
Chain drive(const Ladder& lad, const Complex& Egen, const float& Rgen);

// Both steps at once: the elements at f and the fold from the load end.
Ladder ladder_at(const float& f, const float& C1, const float& C2, const float& C3,
                 const float& L1, const float& L2, const float& Q01, const float& Q02,
                 const float& Rvyh);
