#pragma once
// Element values of the double pi-network and the parallel combination of two
// impedances. All quantities in ohms, farads, henries and hertz.

#include "engine/complex.h"

// z1 z2 / (z1 + z2); exchanging the arguments gives the same bits.
Complex parall(const Complex& z1, const Complex& z2);

// Critical loaded quality factor of one pi-section from Ra to Rb with efficiency eta:
// sqrt(max(1, eta Rmax/Rmin - 1)).
float qkritich(const float& Ra, const float& Rb, const float& eta);

// One pi-section by Shulgin's formulas (method 1): input-side capacitance,
// output-side capacitance and coil inductance.
void element1(const float& Ra, const float& Rb, const float& eta, const float& ktr,
              const float& q, const float& f, float& c_in, float& c_out, float& L);

// The whole network as a lumped-selectivity filter with internal coupling (method 2).
void element2(const float& f, const float& Rvh, const float& Rvyh, const float& Rsr,
              const float& q, float& L1, float& L2, float& C1, float& C2, float& C3);
