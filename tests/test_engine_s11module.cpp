// Reflection and standing-wave ratio, reflection at F and the reflection tables.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/calculations.h"
#include "engine/complex.h"
#include "engine/s11module.h"

namespace {

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

std::string digits9(float x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(x));
    return text;
}

std::string digits7(float x) {
    char text[32];
    std::snprintf(text, sizeof text, "%#.7g", static_cast<double>(x));
    return text;
}

// A float pattern that no routine computes: shows which entries were left alone.
const float kUntouched = std::bit_cast<float>(0x7fc0beefu);

// A method-1 design: two sections Rvh -> Rsr -> Rvyh at F with loaded Q Qn, coil Q0.
struct Design {
    float Q01, Q02, Rvh, Rvyh;
    float C1 = 0, C2 = 0, C3 = 0, L1 = 0, L2 = 0;
};

Design method1(float F, float Rvh, float Rsr, float Rvyh, float Qn, float Q0) {
    Design d{Q0, Q0, Rvh, Rvyh};
    const float eta = 1.0f - Qn / Q0;
    const float ktr1 = Rvh / Rsr;
    const float ktr2 = Rsr / Rvyh;
    float C2a = 0, C2b = 0;
    element1(Rvh, Rsr, eta, ktr1, Qn, F, d.C1, C2a, d.L1);
    element1(Rsr, Rvyh, eta, ktr2, Qn, F, C2b, d.C3, d.L2);
    d.C2 = C2a + C2b;
    return d;
}

TEST(Swrsub, AgainstFiftyOhm) {
    struct Case { Complex Z; float g; float swr; };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        //  Z                 g              swr
        {{50.0f, 0.0f},  0.0f,          1.0f},
        {{150.0f, 0.0f}, 0.5f,          3.0f},
        // 1 - g lies halfway between two floats and goes to the even, smaller one.
        {{25.0f, 0.0f},  0.333333343f,  2.00000024f},
        {{0.0f, 0.0f},   1.0f,          inf},
    };
    for (const Case& c : cases) {
        float g = -1.0f, swr = -1.0f;
        swrsub(c.Z, Complex{50.0f, 0.0f}, g, swr);
        EXPECT_EQ(bits(g), bits(c.g)) << c.Z.re << " " << c.Z.im;
        EXPECT_EQ(bits(swr), bits(c.swr)) << c.Z.re << " " << c.Z.im;
    }

    float g = 0.0f, swr = 0.0f;
    swrsub(Complex{50.0f, 50.0f}, Complex{50.0f, 0.0f}, g, swr);
    EXPECT_EQ(digits9(g), "0.44721359");
    EXPECT_EQ(digits9(swr), "2.61803412");
}

// The 1 MHz test network: the input port reflects 0.1614953, the output port 0.1630367.
TEST(Fs11, InputPortIntoS11AndOutputPortIntoS22) {
    const float F = 1000000.0f;
    const float C1 = 1e-9f, C2 = 2e-9f, C3 = 1.5e-9f, L1 = 4e-6f, L2 = 6e-6f;
    const float Q01 = 100.0f, Q02 = 200.0f, Rvh = 50.0f, Rvyh = 75.0f;
    float S11 = 0.0f, S22 = 0.0f;
    fs11(F, Q01, Q02, Rvh, Rvyh, C1, C2, C3, L1, L2, S11, S22);
    EXPECT_EQ(digits7(S11), "0.1614953");
    EXPECT_EQ(digits7(S22), "0.1630367");
}

TEST(Subs11, WritesExactlyTheRequestedPoints) {
    const Design d = method1(7100000.0f, 3000.0f, 387.3f, 50.0f, 10.0f, 200.0f);
    const float f0 = 7100000.0f, step = 1431.0f;

    // n = 0: nothing written.
    std::vector<float> port1(9, kUntouched), port2(9, kUntouched);
    subs11(d.Q01, d.Q02, d.C1, d.C2, d.C3, d.L1, d.L2, f0, step, 0, d.Rvh, d.Rvyh, port1, port2);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(bits(port1[i]), bits(kUntouched)) << i;
        EXPECT_EQ(bits(port2[i]), bits(kUntouched)) << i;
    }

    // n = 1: one point of each table, at f0, the reflections that fs11 gives at f0.
    subs11(d.Q01, d.Q02, d.C1, d.C2, d.C3, d.L1, d.L2, f0, step, 1, d.Rvh, d.Rvyh, port1, port2);
    float S11 = 0.0f, S22 = 0.0f;
    fs11(f0, d.Q01, d.Q02, d.Rvh, d.Rvyh, d.C1, d.C2, d.C3, d.L1, d.L2, S11, S22);
    EXPECT_EQ(bits(port1[0]), bits(7.1f));
    EXPECT_EQ(bits(port2[0]), bits(7.1f));
    EXPECT_EQ(bits(port1[1]), bits(S22));
    EXPECT_EQ(bits(port2[1]), bits(S11));
    EXPECT_EQ(bits(port1[2]), bits((1.0f + S22) / (1.0f - S22)));
    EXPECT_EQ(bits(port2[2]), bits((1.0f + S11) / (1.0f - S11)));
    for (std::size_t i = 3; i < 9; ++i) {
        EXPECT_EQ(bits(port1[i]), bits(kUntouched)) << i;
        EXPECT_EQ(bits(port2[i]), bits(kUntouched)) << i;
    }
}

TEST(Subs11, FrequencyEntriesInMegahertz) {
    const Design d = method1(7100000.0f, 3000.0f, 387.3f, 50.0f, 10.0f, 200.0f);
    struct Case { float f0, step; float first, second; };
    const Case cases[] = {
        // f0          step      point 1        point 2
        {30000.0f,    20000.0f, 0.0299999993f, 0.0500000007f},
        {75000000.0f, 5000.0f,  75.0f,         75.0049973f},
    };
    for (const Case& c : cases) {
        std::vector<float> port1(6), port2(6);
        subs11(d.Q01, d.Q02, d.C1, d.C2, d.C3, d.L1, d.L2, c.f0, c.step, 2, d.Rvh, d.Rvyh,
               port1, port2);
        EXPECT_EQ(bits(port1[0]), bits(c.first)) << c.f0;
        EXPECT_EQ(bits(port1[3]), bits(c.second)) << c.f0;
        EXPECT_EQ(bits(port2[0]), bits(c.first)) << c.f0;
        EXPECT_EQ(bits(port2[3]), bits(c.second)) << c.f0;
    }
}

// The tables at F = 150 MHz with both loaded Q at most 2.51: 21000 points from
// 75 MHz in steps of 5000 Hz. Above 134217728 Hz the floats lie 16 Hz apart, and
// every step adds 4992 Hz.
TEST(Subs11, RunningSumOfTheWidestTables) {
    const Design d = method1(150000000.0f, 200.0f, 100.0f, 50.0f, 2.5f, 200.0f);
    const int n = 21000;
    std::vector<float> port1(3 * n), port2(3 * n);
    subs11(d.Q01, d.Q02, d.C1, d.C2, d.C3, d.L1, d.L2, 75000000.0f, 5000.0f, n, d.Rvh, d.Rvyh,
           port1, port2);
    for (int k = 1; k <= n; ++k) {
        const std::size_t at = static_cast<std::size_t>(k - 1) * 3;
        const double hz = k <= 11845 ? 75000000.0 + (k - 1) * 5000.0
                                     : 134224992.0 + (k - 11846) * 4992.0;
        const float expected = static_cast<float>(hz) * 1e-6f;
        ASSERT_EQ(bits(port1[at]), bits(expected)) << k;
        ASSERT_EQ(bits(port2[at]), bits(expected)) << k;
        ASSERT_TRUE(std::isfinite(port1[at + 1]) && std::isfinite(port2[at + 1])) << k;
    }
    EXPECT_EQ(bits(port1[3 * (n - 1)]), bits(179.921753f));
    EXPECT_EQ(bits(179.921753f), bits(179921760.0f * 1e-6f));
}

}  // namespace
