#pragma once
// Reflection and standing-wave ratio of both ports.

#include <span>

#include "engine/complex.h"

// g = |(Z0 - Z)/(Z + Z0)| and swr = (1 + g)/(1 - g).
void swrsub(const Complex& Z, const Complex& Z0, float& g, float& swr);

// Reflection magnitudes at F: S11 of the input port (against Rvh), S22 of the output
// port (against Rvyh).
void fs11(const float& F, const float& Q01, const float& Q02, const float& Rvh, const float& Rvyh,
          const float& C1, const float& C2, const float& C3, const float& L1, const float& L2,
          float& S11, float& S22);

// Reflection tables of ngraf points from f0 with the step deltaf, three floats a point
// (frequency in MHz, reflection magnitude, swr), point after point:
// s11port1 for the output port, s11port2 for the input port.
void subs11(const float& Q01, const float& Q02, const float& C1, const float& C2, const float& C3,
            const float& L1, const float& L2, const float& f0, const float& deltaf,
            const int& ngraf, const float& Rvh, const float& Rvyh,
            std::span<float> s11port1, std::span<float> s11port2);
