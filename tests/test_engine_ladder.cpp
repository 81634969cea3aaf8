// The ladder model: parallel combination, element impedances and both folds.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "engine/calculations.h"
#include "engine/complex.h"
#include "engine/ladder.h"
#include "engine/s11module.h"

namespace {

// Comparing bit patterns rather than values makes a test fail on any difference in the last bit,
// and tells a positive zero from a negative one, which float equality treats as equal.
std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// x with 7 significant digits, trailing zeros kept: "0.3076920", "-5.712699".
std::string digits7(float x) {
    char text[32];
    // The # flag keeps trailing zeros, so each string has exactly seven significant digits and can
    // be compared digit for digit; 32 bytes hold any such float with sign and exponent.
    std::snprintf(text, sizeof text, "%#.7g", static_cast<double>(x));
    return text;
}

// The test network: 1 nF, 2 nF, 1.5 nF, 4 uH, 6 uH, Q0 100 and 200, 50 ohm to 75 ohm.
struct Network {
    float C1 = 1e-9f, C2 = 2e-9f, C3 = 1.5e-9f;
    float L1 = 4e-6f, L2 = 6e-6f;
    float Q01 = 100.0f, Q02 = 200.0f;
    float Rvh = 50.0f, Rvyh = 75.0f;
};

// The ladder is ended by the load Rvyh and read from its input end; Rvh takes no part here.
Complex input_impedance(const Network& n, float f) {
    return ladder_at(f, n.C1, n.C2, n.C3, n.L1, n.L2, n.Q01, n.Q02, n.Rvyh).Zvh;
}

// Only the element impedances are formed; fold_from_source then folds from the source resistance
// Rvh toward the output, so Rvyh takes no part.
Complex output_impedance(const Network& n, float f) {
    Ladder lad;
    ladder_elements(f, n.C1, n.C2, n.C3, n.L1, n.L2, n.Q01, n.Q02, lad);
    return fold_from_source(n.Rvh, lad);
}

TEST(Parall, ExchangingTheArgumentsGivesTheSameBits) {
    // A fixed seed gives the same 20000 pairs on every run, so a failure can be repeated with the
    // printed operands.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> part(-1000.0f, 1000.0f);
    for (int i = 0; i < 20000; ++i) {
        const Complex a{part(random), part(random)};
        const Complex b{part(random), part(random)};
        const Complex ab = parall(a, b);
        const Complex ba = parall(b, a);
        ASSERT_EQ(bits(ab.re), bits(ba.re)) << a.re << " " << a.im << " " << b.re << " " << b.im;
        ASSERT_EQ(bits(ab.im), bits(ba.im)) << a.re << " " << a.im << " " << b.re << " " << b.im;
    }
}

TEST(Parall, ResistanceAcrossEqualReactance) {
    // Worked: 50·(−j50)/(50 − j50) = −j2500(50 + j50)/5000 = 25 − j25, and both parts are exact in
    // float.
    const Complex z = parall(Complex{50.0f, 0.0f}, Complex{0.0f, -50.0f});
    EXPECT_EQ(bits(z.re), bits(25.0f));
    EXPECT_EQ(bits(z.im), bits(-25.0f));
}

TEST(Ladder, BothFoldsAtOneMegahertz) {
    const Network n;
    const Complex Zvh = input_impedance(n, 1000000.0f);
    const Complex Zvyh = output_impedance(n, 1000000.0f);
    EXPECT_EQ(digits7(Zvh.re), "37.11103");
    EXPECT_EQ(digits7(Zvh.im), "-5.712699");
    EXPECT_EQ(digits7(Zvyh.re), "53.97460");
    // 64-bit arithmetic would give 0.3076899 here.
    EXPECT_EQ(digits7(Zvyh.im), "0.3076920");

    // g and swr must agree: (1 + 0.1614953)/(1 − 0.1614953) ≈ 1.385198.
    float g = 0.0f, swr = 0.0f;
    swrsub(Zvh, Complex{50.0f, 0.0f}, g, swr);
    EXPECT_EQ(digits7(g), "0.1614953");
    EXPECT_EQ(digits7(swr), "1.385198");
    swrsub(Zvyh, Complex{75.0f, 0.0f}, g, swr);
    EXPECT_EQ(digits7(g), "0.1630367");
    EXPECT_EQ(digits7(swr), "1.389591");
}

TEST(Ladder, LowFrequencySeesTheOtherEnd) {
    const Network n;
    // At 1 kHz a 1 nF capacitor is about 159 kΩ and a 4 uH coil about 0.025 Ω. The input therefore
    // sees nearly the 75 ohm load, and the output nearly the 50 ohm source.
    const Complex Zvh = input_impedance(n, 1000.0f);
    const Complex Zvyh = output_impedance(n, 1000.0f);
    EXPECT_EQ(digits7(Zvh.re), "75.00024");
    EXPECT_EQ(digits7(Zvh.im), "-0.09621166");
    EXPECT_EQ(digits7(Zvyh.re), "50.00043");
    EXPECT_EQ(digits7(Zvyh.im), "-0.007854684");
}

TEST(Ladder, MirrorNetworkLooksTheSameFromBothEnds) {
    // With C3 = C1, L2 = L1, equal Q0 and equal end resistances the network is its own mirror, so
    // both folds and S11/S22 must agree to the bit at every frequency.
    Network n;
    n.C3 = n.C1;
    n.L2 = n.L1;
    n.Q02 = n.Q01;
    n.Rvyh = n.Rvh;
    const float frequencies[] = {1000.0f, 101500.0f, 1000000.0f, 3550000.0f,
                                 7100000.0f, 29999998.0f, 134220992.0f, 255000000.0f};
    for (const float f : frequencies) {
        const Complex Zvh = input_impedance(n, f);
        const Complex Zvyh = output_impedance(n, f);
        EXPECT_EQ(bits(Zvyh.re), bits(Zvh.re)) << f;
        EXPECT_EQ(bits(Zvyh.im), bits(Zvh.im)) << f;

        float S11 = 0.0f, S22 = 0.0f;
        fs11(f, n.Q01, n.Q02, n.Rvh, n.Rvyh, n.C1, n.C2, n.C3, n.L1, n.L2, S11, S22);
        EXPECT_EQ(bits(S11), bits(S22)) << f;
    }
}

TEST(Ladder, DoublingTheFrequencyDoublesCoilsAndHalvesCapacitors) {
    const Network n;
    const float frequencies[] = {100000.0f, 1000000.0f, 7100000.0f, 14000000.0f, 150000000.0f};
    for (const float F : frequencies) {
        // F + F is exact in float, so ωL doubles and 1/(ωC) halves without rounding. The coil loss
        // follows the same scaling, which makes bitwise equality a fair test.
        const float F2 = F + F;
        Ladder at_F, at_2F;
        ladder_elements(F, n.C1, n.C2, n.C3, n.L1, n.L2, n.Q01, n.Q02, at_F);
        ladder_elements(F2, n.C1, n.C2, n.C3, n.L1, n.L2, n.Q01, n.Q02, at_2F);
        const Complex coils[][2] = {{at_F.ZL1, at_2F.ZL1}, {at_F.ZL2, at_2F.ZL2}};
        for (const auto& c : coils) {
            EXPECT_EQ(bits(c[1].re), bits(2.0f * c[0].re)) << F;
            EXPECT_EQ(bits(c[1].im), bits(2.0f * c[0].im)) << F;
        }
        const Complex capacitors[][2] = {
            {at_F.ZC1, at_2F.ZC1}, {at_F.ZC2, at_2F.ZC2}, {at_F.ZC3, at_2F.ZC3}};
        for (const auto& c : capacitors) {
            // The positive zero is checked bitwise because a negative zero would compare equal
            // under ==.
            EXPECT_EQ(bits(c[1].re), bits(0.0f)) << F;   // lossless, a positive zero
            EXPECT_EQ(bits(c[1].im), bits(0.5f * c[0].im)) << F;
        }
    }
}

}  // namespace
