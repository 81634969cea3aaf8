// Critical quality factor and element values of both design methods.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/calculations.h"
#include "engine/ladder.h"

namespace {

constexpr float kF = 7100000.0f;
constexpr double kOmega = 6.283185 * 7100000.0;

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// Reactance magnitudes and display units recovered from the element values.
double reactance_of_c(float C) { return 1.0 / (kOmega * static_cast<double>(C)); }
double reactance_of_l(float L) { return kOmega * static_cast<double>(L); }
double pF(float C) { return static_cast<double>(C) * 1e12; }
double uH(float L) { return static_cast<double>(L) * 1e6; }

// Half a unit of the last digit shown: 4 significant digits of x.
double half_unit_4(double x) {
    const double e = std::floor(std::log10(std::fabs(x)));
    return 0.5 * std::pow(10.0, e - 3.0);
}

#define EXPECT_4_DIGITS(value, shown) EXPECT_NEAR((value), (shown), half_unit_4(shown))

TEST(Qkritich, ValuesAndEdges) {
    struct Case { float Ra, Rb, eta; float expected; };
    const Case cases[] = {
        // Ra     Rb      eta    expected
        {1000.0f, 200.0f, 0.95f, 1.936f},
        {200.0f, 1000.0f, 0.95f, 1.936f},
        {3000.0f, 50.0f,  0.95f, 7.483f},
        {3000.0f, 387.3f, 0.95f, 2.522f},
        {387.3f,  50.0f,  0.95f, 2.522f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(qkritich(c.Ra, c.Rb, c.eta), c.expected, 0.0005f) << c.Ra << " " << c.Rb;
    }
    EXPECT_NEAR(qkritich(1000.0f, 200.0f, 0.95f), qkritich(200.0f, 1000.0f, 0.95f), 1e-6f);
    EXPECT_NEAR(qkritich(3000.0f, 50.0f, 0.95f), std::sqrt(56.0f), 1e-6f);

    // Exactly 1.0 for equal resistances and wherever eta Rmax/Rmin <= 2.
    const float one[][3] = {{50.0f, 50.0f, 0.95f}, {100.0f, 50.0f, 0.95f},
                            {50.0f, 100.0f, 0.95f}, {45.0f, 50.0f, 0.9f}, {100.0f, 50.0f, 1.0f}};
    for (const auto& c : one) {
        EXPECT_EQ(bits(qkritich(c[0], c[1], c[2])), bits(1.0f)) << c[0] << " " << c[1];
    }
}

// Method 1 at 7.1 MHz: 3000 ohm to 387.3 ohm to 50 ohm, Qn = 10, Q0 = 200.
struct Method1 {
    float C1, C2a, L1, C2b, C3, L2;
    float C2() const { return C2b + C2a; }
};

Method1 design_method1() {
    const float Rvh = 3000.0f, Rvyh = 50.0f, Qn = 10.0f, Q0 = 200.0f;
    const float Rsr = std::sqrt(Rvh * Rvyh);
    const float kpd = 1.0f - Qn / Q0;
    Method1 m{};
    float ktr = Rvh / Rsr;
    element1(Rvh, Rsr, kpd, ktr, Qn, kF, m.C1, m.C2a, m.L1);
    ktr = Rsr / Rvyh;
    element1(Rsr, Rvyh, kpd, ktr, Qn, kF, m.C2b, m.C3, m.L2);
    return m;
}

TEST(Element1, WorkedDesignBothSections) {
    const Method1 m = design_method1();
    // Section 1: Xcvyh, Xcvh, Xl, then the elements
    EXPECT_4_DIGITS(reactance_of_c(m.C2a), 148.3);
    EXPECT_4_DIGITS(reactance_of_c(m.C1), 399.0);
    EXPECT_4_DIGITS(reactance_of_l(m.L1), 521.4);
    EXPECT_4_DIGITS(pF(m.C1), 56.18);
    EXPECT_4_DIGITS(pF(m.C2a), 151.1);
    EXPECT_4_DIGITS(uH(m.L1), 11.69);
    // Section 2
    EXPECT_4_DIGITS(reactance_of_c(m.C3), 19.15);
    EXPECT_4_DIGITS(reactance_of_c(m.C2b), 51.51);
    EXPECT_4_DIGITS(reactance_of_l(m.L2), 67.31);
    EXPECT_4_DIGITS(pF(m.C2b), 435.2);
    EXPECT_4_DIGITS(pF(m.C3), 1171.0);
    EXPECT_4_DIGITS(uH(m.L2), 1.509);
    EXPECT_4_DIGITS(pF(m.C2()), 586.3);
    // The six-digit values the operating-point example is stated for.
    EXPECT_NEAR(pF(m.C1), 56.1841, 0.00005);
    EXPECT_NEAR(pF(m.C2()), 586.341, 0.0005);
    EXPECT_NEAR(pF(m.C3), 1170.73, 0.005);
    EXPECT_NEAR(uH(m.L1), 11.6876, 0.00005);
    EXPECT_NEAR(uH(m.L2), 1.50886, 0.000005);
}

TEST(Element1, WorkedDesignPresentsRvhThroughTheLadder) {
    const Method1 m = design_method1();
    const Ladder lad = ladder_at(kF, m.C1, m.C2(), m.C3, m.L1, m.L2, 200.0f, 200.0f, 50.0f);
    EXPECT_NEAR(lad.Zvh.re, 3000.0f, 0.5f);
    EXPECT_LT(std::fabs(lad.Zvh.im), 0.1f);
}

TEST(Element1, SectionFromSmallerToLargerResistance) {
    const float Ra = 50.0f, Rb = 387.3f, eta = 0.95f, q = 10.0f;
    const float ktr = Ra / Rb;
    float c_in = 0.0f, c_out = 0.0f, L = 0.0f;
    element1(Ra, Rb, eta, ktr, q, kF, c_in, c_out, L);
    EXPECT_4_DIGITS(reactance_of_c(c_out), 49.54);
    EXPECT_4_DIGITS(reactance_of_c(c_in), 19.43);
    EXPECT_4_DIGITS(reactance_of_l(L), 65.62);
    EXPECT_4_DIGITS(pF(c_in), 1153.0);
    EXPECT_4_DIGITS(pF(c_out), 452.5);
    EXPECT_4_DIGITS(uH(L), 1.471);
}

// A first section from 45 ohm to Rsr = Rvyh = 50 ohm with Qn1 = 10 and Q01 = 100: ktr and
// kpd1 are both 0.9 as the application forms them, and the plain quotient would be 0/0.
TEST(Element1, TransformationRatioEqualToEfficiency) {
    const float Rvh = 45.0f, Rsr = 50.0f, Rvyh = 50.0f, Qn = 10.0f;
    const float Q01 = 100.0f, Q02 = 200.0f;
    const float ktr1 = Rvh / Rsr;
    const float kpd1 = 1.0f - Qn / Q01;
    const float kpd2 = 1.0f - Qn / Q02;
    float C1 = 0.0f, C2a = 0.0f, L1 = 0.0f, C2b = 0.0f, C3 = 0.0f, L2 = 0.0f;
    element1(Rvh, Rsr, kpd1, ktr1, Qn, kF, C1, C2a, L1);
    const float ktr2 = Rsr / Rvyh;
    element1(Rsr, Rvyh, kpd2, ktr2, Qn, kF, C2b, C3, L2);

    for (float v : {C1, C2a, L1, C2b, C3, L2}) {
        EXPECT_TRUE(std::isfinite(v) && v > 0.0f) << v;
    }
    EXPECT_NEAR(reactance_of_c(C2a), 8.983, 0.0005);

    // The whole network still presents Rvh.
    const float C2 = C2b + C2a;
    const Ladder lad = ladder_at(kF, C1, C2, C3, L1, L2, Q01, Q02, Rvyh);
    EXPECT_NEAR(lad.Zvh.re, 45.0f, 0.002f);
    EXPECT_LT(std::fabs(lad.Zvh.im), 0.001f);
}

// Both sides of the edge of the band around ktr = eta follow one smooth curve:
// the output-side reactance agrees with the 64-bit root to 2e-4 and better, and
// exactly at ktr = eta (both bit patterns of 0.9 and their neighbours) it is finite.
TEST(Element1, NearTheRatioEqualToEfficiency) {
    const float Rb = 50.0f, eta = 0.9f, q = 10.0f;
    const double rel[] = {0.0, 1e-7, -1e-7, 1e-5, -1e-5, 9.9e-4, -9.9e-4, 1.01e-3, -1.01e-3, 1e-2};
    for (double r : rel) {
        const float Ra = static_cast<float>(50.0 * 0.9 * (1.0 + r));
        const float ktr = Ra / Rb;
        float c_in = 0.0f, c_out = 0.0f, L = 0.0f;
        element1(Ra, Rb, eta, ktr, q, kF, c_in, c_out, L);
        const double k = ktr, e = eta, qq = static_cast<double>(q) * q;
        const double S = k * (1.0 + qq + e * e) / e - k * k - 1.0;
        const double exact = 50.0 * e * (q + std::sqrt(S)) / (1.0 + qq - e * k);
        const double X = 1.0 / (6.283185f * kF * static_cast<double>(c_out));
        EXPECT_NEAR(X / exact, 1.0, 2e-4) << r;
        EXPECT_TRUE(std::isfinite(c_in) && c_in > 0.0f && std::isfinite(L) && L > 0.0f) << r;
    }
    for (float ktr : {std::nextafter(0.9f, 0.0f), 0.9f, std::nextafter(0.9f, 1.0f)}) {
        float c_in = 0.0f, c_out = 0.0f, L = 0.0f;
        const float Ra = 45.0f;
        element1(Ra, Rb, eta, ktr, q, kF, c_in, c_out, L);
        EXPECT_NEAR(reactance_of_c(c_out), 8.983, 0.0005) << ktr;
    }
}

TEST(Element2, WorkedDesign) {
    const float Rvh = 3000.0f, Rvyh = 50.0f, q = 10.0f;
    const float Rsr = std::sqrt(Rvh * Rvyh);
    float L1 = 0.0f, L2 = 0.0f, C1 = 0.0f, C2 = 0.0f, C3 = 0.0f;
    element2(kF, Rvh, Rvyh, Rsr, q, L1, L2, C1, C2, C3);
    EXPECT_4_DIGITS(reactance_of_c(C1), 306.9);
    EXPECT_4_DIGITS(reactance_of_c(C3), 8.963);
    EXPECT_4_DIGITS(reactance_of_c(C2), 7.103);
    EXPECT_4_DIGITS(pF(C1), 73.03);
    EXPECT_4_DIGITS(pF(C2), 3156.0);
    EXPECT_4_DIGITS(pF(C3), 2501.0);
    EXPECT_4_DIGITS(uH(L1), 7.040);
    EXPECT_4_DIGITS(uH(L2), 0.3601);
    EXPECT_4_DIGITS(reactance_of_l(L1), 314.0);
    EXPECT_4_DIGITS(reactance_of_l(L2), 16.07);

    // Near but not at 3000 ohm: the values are used as they come.
    const Ladder lossless = ladder_at(kF, C1, C2, C3, L1, L2, INFINITY, INFINITY, Rvyh);
    EXPECT_NEAR(lossless.Zvh.re, 2907.0f, 0.5f);
    EXPECT_NEAR(lossless.Zvh.im, 214.0f, 0.5f);
    const Ladder lossy = ladder_at(kF, C1, C2, C3, L1, L2, 200.0f, 200.0f, Rvyh);
    EXPECT_NEAR(lossy.Zvh.re, 2912.0f, 0.5f);
    EXPECT_NEAR(lossy.Zvh.im, 165.0f, 0.5f);
}

TEST(Element2, SmallestLoadedQualityFactor) {
    const float Rvh = 3000.0f, Rvyh = 50.0f, q = 4.99f;
    const float Rsr = std::sqrt(Rvh * Rvyh);
    float L1 = 0.0f, L2 = 0.0f, C1 = 0.0f, C2 = 0.0f, C3 = 0.0f;
    element2(kF, Rvh, Rvyh, Rsr, q, L1, L2, C1, C2, C3);
    for (float v : {L1, L2, C1, C2, C3}) {
        EXPECT_TRUE(std::isfinite(v) && v > 0.0f) << v;
    }
    // d = 23.90: Xc1 = (Rsr + q Rvh)/d
    EXPECT_NEAR(reactance_of_c(C1), (387.298 + 4.99 * 3000.0) / 23.9001, 0.01);
}

}  // namespace
