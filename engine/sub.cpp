#include "engine/sub.h"

#include <cmath>

#include "engine/ladder.h"

// upkont: at F the input resistance Re Zvh draws Pvh at the current i = sqrt(Pvh/Re Zvh);
// Uvh = |Zvh| i with the input voltage as the phase reference, Ivh = Uvh/Zvh, and the
// source EMF behind Rvh is Egen = (Rvh + Zvh) Ivh.
void upkont(const float& F, const float& C1, const float& C2, const float& C3,
            const float& L1, const float& L2, const float& Q01, const float& Q02,
            const float& Rvh, const float& Rvyh, const float& Pvh, Complex& Egen, float& Uvh) {
    const Ladder lad = ladder_at(F, C1, C2, C3, L1, L2, Q01, Q02, Rvyh);
    const float i = std::sqrt(Pvh / lad.Zvh.re);
    const float ur = lad.Zvh.re * i;
    const float ui = lad.Zvh.im * i;
    const float urur = ur * ur;
    const float uiui = ui * ui;
    const float u = std::sqrt(urur + uiui);
    const Complex Ivh = div(Complex{u, 0.0f}, lad.Zvh);
    const Complex source_and_network{Rvh + lad.Zvh.re, lad.Zvh.im};
    Egen = mul(source_and_network, Ivh);
    Uvh = u;
}

namespace {

// The figures of one drive at F, gathered before they are written out.
struct Drive {
    float QC1 = 0.0f, QC2 = 0.0f, QC3 = 0.0f, QL1 = 0.0f, QL2 = 0.0f;
    float IC1 = 0.0f, IC2 = 0.0f, IC3 = 0.0f, IL1 = 0.0f, IL2 = 0.0f;
    float moshnost[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Re((Z I) conj I): the voltage across the coil first, then the product with the
// conjugate current; the loss of the coil in W.
float coil_loss(const Complex& ZL, const Complex& I) {
    const Complex U = mul(ZL, I);
    const Complex conj_I{I.re, -I.im};
    return mul(U, conj_I).re;
}

// The network driven from Egen through Rgen at F and at F + F. The currents, reactive
// powers and powers belong to F; the suppression figure is 20 log10 |Unagr(1)/Unagr(2)|.
void garmonica(const float& Rgen, const Complex& Egen, const float& C1, const float& C2,
               const float& C3, const float& L1, const float& L2, const float& Rvyh,
               const float& F, const float& Q01, const float& Q02, float& KF,
               float& QC1, float& QC2, float& QC3, float& QL1, float& QL2,
               float& IC1, float& IC2, float& IC3, float& IL1, float& IL2,
               Complex& Uvyh_c, float (&moshnost)[4]) {
    const float chastota[2] = {F, F + F};
    Complex Unagr[2];
    Drive at_F;
    for (int k = 0; k < 2; ++k) {
        const Ladder lad = ladder_at(chastota[k], C1, C2, C3, L1, L2, Q01, Q02, Rvyh);
        const Chain c = drive(lad, Egen, Rgen);
        const Complex& Igen = c.Igen;
        const Complex& UC1 = c.UC1;
        const Complex& IL1_c = c.IL1_c;
        const Complex& UC2 = c.UC2;
        const Complex& IL2_c = c.IL2_c;
        Unagr[k] = c.Unagr;
        if (k != 0) {
            continue;
        }

        at_F.IL1 = magnitude(IL1_c);
        at_F.IL2 = magnitude(IL2_c);
        at_F.IC1 = magnitude(div(UC1, lad.ZC1));
        at_F.IC2 = magnitude(div(UC2, lad.ZC2));
        at_F.IC3 = magnitude(div(Unagr[0], lad.ZC3));

        // QL = omega L |I|^2; QC = |U|^2 / (1/(C omega))
        at_F.QL1 = lad.ZL1.im * squared_magnitude(IL1_c);
        at_F.QL2 = lad.ZL2.im * squared_magnitude(IL2_c);
        const float C1_omega = C1 * lad.omega;
        const float X1 = 1.0f / C1_omega;
        at_F.QC1 = squared_magnitude(UC1) / X1;
        const float C2_omega = C2 * lad.omega;
        const float X2 = 1.0f / C2_omega;
        at_F.QC2 = squared_magnitude(UC2) / X2;
        const float C3_omega = C3 * lad.omega;
        const float X3 = 1.0f / C3_omega;
        at_F.QC3 = squared_magnitude(Unagr[0]) / X3;

        at_F.moshnost[1] = coil_loss(lad.ZL1, IL1_c);
        at_F.moshnost[2] = coil_loss(lad.ZL2, IL2_c);
        const Complex U_squared{squared_magnitude(Unagr[0]), 0.0f};
        at_F.moshnost[3] = div(U_squared, lad.Z3).re;
        // Re(UC1 conj Igen)
        const float rr = UC1.re * Igen.re;
        const float ii = UC1.im * Igen.im;
        at_F.moshnost[0] = rr + ii;
    }

    const float ratio = magnitude(div(Unagr[0], Unagr[1]));
    KF = 20.0f * log10_32(ratio);
    QC1 = at_F.QC1;
    QC2 = at_F.QC2;
    QC3 = at_F.QC3;
    QL1 = at_F.QL1;
    QL2 = at_F.QL2;
    IC1 = at_F.IC1;
    IC2 = at_F.IC2;
    IC3 = at_F.IC3;
    IL1 = at_F.IL1;
    IL2 = at_F.IL2;
    Uvyh_c = Unagr[0];
    for (int m = 0; m < 4; ++m) {
        moshnost[m] = at_F.moshnost[m];
    }
}

}  // namespace

// Source resistance ten times Rvh.
void garmonica1(const Complex& Egen, const float& C1, const float& C2, const float& C3,
                const float& L1, const float& L2, const float& Rvh, const float& Rvyh,
                const float& F, const float& Q01, const float& Q02, float& KF,
                float& QC1, float& QC2, float& QC3, float& QL1, float& QL2,
                float& IC1, float& IC2, float& IC3, float& IL1, float& IL2,
                Complex& Uvyh_c, float (&moshnost)[4]) {
    const float Rgen = 10.0f * Rvh;
    garmonica(Rgen, Egen, C1, C2, C3, L1, L2, Rvyh, F, Q01, Q02, KF, QC1, QC2, QC3, QL1, QL2,
              IC1, IC2, IC3, IL1, IL2, Uvyh_c, moshnost);
}

// Source resistance Rvh, the drive for which upkont formed Egen.
void garmonica2(const Complex& Egen, const float& C1, const float& C2, const float& C3,
                const float& L1, const float& L2, const float& Rvh, const float& Rvyh,
                const float& F, const float& Q01, const float& Q02, float& KF,
                float& QC1, float& QC2, float& QC3, float& QL1, float& QL2,
                float& IC1, float& IC2, float& IC3, float& IL1, float& IL2,
                Complex& Uvyh_c, float (&moshnost)[4]) {
    const float Rgen = Rvh;
    garmonica(Rgen, Egen, C1, C2, C3, L1, L2, Rvyh, F, Q01, Q02, KF, QC1, QC2, QC3, QL1, QL2,
              IC1, IC2, IC3, IL1, IL2, Uvyh_c, moshnost);
}
