#pragma once
// Operating point of the designed network at F and the second-harmonic suppression.

#include "engine/complex.h"

// Input voltage Uvh at which the network loaded with Rvyh draws Pvh at F, and the
// EMF Egen of a source with internal resistance Rvh that sets up this state.
void upkont(const float& F, const float& C1, const float& C2, const float& C3,
            const float& L1, const float& L2, const float& Q01, const float& Q02,
            const float& Rvh, const float& Rvyh, const float& Pvh, Complex& Egen, float& Uvh);

// The network driven from Egen through 10 Rvh (garmonica1) or Rvh (garmonica2), at F
// and 2F: suppression KF in dB, reactive powers, currents, the load voltage at F and
// moshnost[0..3] = drawn, lost in L1, lost in L2, delivered to the load.
void garmonica1(const Complex& Egen, const float& C1, const float& C2, const float& C3,
                const float& L1, const float& L2, const float& Rvh, const float& Rvyh,
                const float& F, const float& Q01, const float& Q02, float& KF,
                float& QC1, float& QC2, float& QC3, float& QL1, float& QL2,
                float& IC1, float& IC2, float& IC3, float& IL1, float& IL2,
                Complex& Uvyh_c, float (&moshnost)[4]);

void garmonica2(const Complex& Egen, const float& C1, const float& C2, const float& C3,
                const float& L1, const float& L2, const float& Rvh, const float& Rvyh,
                const float& F, const float& Q01, const float& Q02, float& KF,
                float& QC1, float& QC2, float& QC3, float& QL1, float& QL2,
                float& IC1, float& IC2, float& IC3, float& IL1, float& IL2,
                Complex& Uvyh_c, float (&moshnost)[4]);
