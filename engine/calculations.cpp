#include "engine/calculations.h"

#include <cmath>

// parall: p = z1 z2 by the product rule, s = z1 + z2, result p/s by Smith's rule
Complex parall(const Complex& z1, const Complex& z2) {
    const Complex p = mul(z1, z2);
    const Complex s = add(z1, z2);
    return div(p, s);
}

// t = Ra/Rb; a = eta Rmax/Rmin - 1 formed from t on the side that keeps it above 1;
// the result is 1.0 when a <= 1, sqrt(a) otherwise.
float qkritich(const float& Ra, const float& Rb, const float& eta) {
    const float t = Ra / Rb;
    float a;
    if (Rb > Ra) {
        const float ratio = eta / t;
        a = ratio - 1.0f;
    } else {
        const float product = eta * t;
        a = product - 1.0f;
    }
    if (a <= 1.0f) {
        return 1.0f;
    }
    return std::sqrt(a);
}

// Shulgin's formulas for one pi-section from Ra to Rb, coil loss through eta:
//   S     = ((ktr ((1 + q q) + eta eta)) / eta - ktr ktr) - 1
//   Xcvyh = (Ra - Rb eta) / (sqrt(S) - q)
//   Xcvh  = (Ra Xcvyh) / (q Xcvyh - Rb eta)
//   Xl    = (q ((Xcvyh Xcvyh) Rb)) / (eta ((Xcvyh Xcvyh) + Rb Rb))
// When ktr comes close to eta both differences of Xcvyh vanish (0/0 at ktr = eta) and
// their rounding errors dominate: the relative error of the quotient is about
// 6e-7 eta / |ktr - eta| in the worst case over the accepted inputs. Within
// |ktr - eta| <= 1e-3 eta the section takes the equal form of the same root,
//   Xcvyh = ((Rb eta) (q + sqrt(S))) / ((1 + q q) - eta ktr),
// whose denominator stays above q q there and whose error is a few units in the last
// place; at the edge of the band the two forms agree to the order of 1e-4.
void element1(const float& Ra, const float& Rb, const float& eta, const float& ktr,
              const float& q, const float& f, float& c_in, float& c_out, float& L) {
    const float qq = q * q;
    const float etaeta = eta * eta;
    const float one_qq = 1.0f + qq;
    float s = one_qq + etaeta;
    s = ktr * s;
    s = s / eta;
    const float ktrktr = ktr * ktr;
    s = s - ktrktr;
    const float S = s - 1.0f;
    const float root = std::sqrt(S);
    const float Rb_eta = Rb * eta;

    const float distance = std::fabs(ktr - eta);
    const float band = 1.0e-3f * eta;
    float Xcvyh;
    if (distance <= band) {
        const float q_root = q + root;
        const float num = Rb_eta * q_root;
        const float eta_ktr = eta * ktr;
        const float den = one_qq - eta_ktr;
        Xcvyh = num / den;
    } else {
        const float num = Ra - Rb_eta;
        const float den = root - q;
        Xcvyh = num / den;
    }

    const float Ra_X = Ra * Xcvyh;
    const float q_X = q * Xcvyh;
    const float Xcvh = Ra_X / (q_X - Rb_eta);

    const float XX = Xcvyh * Xcvyh;
    const float XX_Rb = XX * Rb;
    const float Xl_num = q * XX_Rb;
    const float RbRb = Rb * Rb;
    const float XX_RbRb = XX + RbRb;
    const float Xl_den = eta * XX_RbRb;
    const float Xl = Xl_num / Xl_den;

    const float omega = 6.283185f * f;
    L = Xl / omega;
    const float omega_Xcvh = omega * Xcvh;
    c_in = 1.0f / omega_Xcvh;
    const float omega_Xcvyh = omega * Xcvyh;
    c_out = 1.0f / omega_Xcvyh;
}

// The lumped-selectivity filter with internal coupling, d = q q - 1:
//   Xc1 = (Rsr + q Rvh)/d, Xc3 = (Rsr + q Rvyh)/d, Xc2 = (Xc1 Xc3)/Rsr;
// each coil resonates with the two capacitors at its ends: omega L1 = Xc1 + Xc2,
// omega L2 = Xc2 + Xc3.
void element2(const float& f, const float& Rvh, const float& Rvyh, const float& Rsr,
              const float& q, float& L1, float& L2, float& C1, float& C2, float& C3) {
    const float qq = q * q;
    const float d = qq - 1.0f;
    const float q_Rvh = q * Rvh;
    const float Xc1 = (Rsr + q_Rvh) / d;
    const float q_Rvyh = q * Rvyh;
    const float Xc3 = (Rsr + q_Rvyh) / d;
    const float Xc1_Xc3 = Xc1 * Xc3;
    const float Xc2 = Xc1_Xc3 / Rsr;

    const float omega = 6.283185f * f;
    L1 = (Xc1 + Xc2) / omega;
    L2 = (Xc2 + Xc3) / omega;
    const float omega_Xc1 = omega * Xc1;
    C1 = 1.0f / omega_Xc1;
    const float omega_Xc2 = omega * Xc2;
    C2 = 1.0f / omega_Xc2;
    const float omega_Xc3 = omega * Xc3;
    C3 = 1.0f / omega_Xc3;
}
