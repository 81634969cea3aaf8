// Reflection bandwidth: the crossings of the input reflection with the level 0.1.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/calculations.h"
#include "engine/polosa_s11.h"
#include "engine/s11module.h"
#include "engine/subpolosa.h"

namespace {

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// Hz to kHz as the width is formed: the 32-bit 0.001 widened, in 64 bits, rounded once.
const double c = static_cast<double>(0.001f);
float kHz(double hz) { return static_cast<float>(c * hz); }

// Grid of the patterns: point k at 1000 + (k - 1) 7000 Hz (exact).
constexpr float kF0 = 1000.0f;
constexpr float kStep = 7000.0f;
double f(int k) { return 1000.0 + (k - 1) * 7000.0; }

TEST(CrossingWidth, Patterns) {
    const float level = 0.1f;
    struct Case { std::vector<float> g; float polosa01; };
    const Case cases[] = {
        {{0.3f, 0.2f, 0.05f, 0.04f, 0.2f, 0.5f},    kHz(f(4) - f(2))},
        {{0.05f, 0.08f, 0.15f, 0.3f},               kHz(f(2))},
        {{0.05f, 0.2f, 0.3f, 0.05f},                kHz(f(3) - f(1))},   // above the level
        {{0.2f, 0.05f, 0.2f, 0.05f, 0.2f},          kHz(f(4) - f(3))},
        {{0.05f, 0.2f, 0.05f, 0.2f, 0.05f, 0.2f},   kHz(f(5) - f(4))},
        // Exactly on the level lies on neither side: no crossing, width 0.
        {{0.3f, level, 0.05f},                      0.0f},
        {{0.05f, level, 0.3f, level, 0.05f},        0.0f},
        {{0.05f, 0.06f, 0.07f},                     0.0f},
        {{0.5f},                                    0.0f},
        {{},                                        0.0f},
        // Beyond five crossings none is counted: the width stays the fourth to the fifth.
        // Crossings after points 1, 3, 6, 10, 11, 13 and 16: only the fourth and the
        // fifth lie one step apart, so any other pair gives another width.
        {{0.05f, 0.2f, 0.2f, 0.05f, 0.05f, 0.05f, 0.2f, 0.2f, 0.2f, 0.2f, 0.05f, 0.2f, 0.2f,
          0.05f, 0.05f, 0.05f, 0.2f},                                kHz(f(11) - f(10))},
        {{0.2f, 0.05f, 0.2f, 0.05f, 0.2f, 0.05f, 0.2f, 0.05f, 0.2f}, kHz(f(5) - f(4))},
    };
    for (const Case& t : cases) {
        const float width = detail::crossing_width(t.g, kF0, kStep);
        EXPECT_EQ(bits(width), bits(t.polosa01)) << ::testing::PrintToString(t.g);
    }
}

TEST(CrossingWidth, HertzToKilohertz) {
    struct Case { float f0, step; std::vector<float> g; float polosa01; };
    const Case cases[] = {
        // one crossing at 25000 Hz: 25.000001907348633, not 25.0
        {25000.0f, 5000.0f,  {0.05f, 0.2f},         25.000001907348633f},
        // 35500 Hz between two crossings
        {1000.0f,  35500.0f, {0.05f, 0.2f, 0.05f},  35.5f},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(bits(detail::crossing_width(t.g, t.f0, t.step)), bits(t.polosa01)) << t.f0;
    }
    EXPECT_NE(bits(25.000001907348633f), bits(25.0f));
}

// The third sweep at F = 150 MHz: 57000 points from 1000 Hz in steps of 5000 Hz.
// Point 26844 lies at 134216000 Hz, point 26845 at 134220992, and from there every
// step adds 4992 Hz.
TEST(CrossingWidth, RunningSumOfTheWidestSweep) {
    const int n = 57000;
    const auto crossing_after = [&](int k) {   // a single rise between points k and k + 1
        std::vector<float> g(n, 0.05f);
        for (int i = k + 1; i <= n; ++i) g[static_cast<std::size_t>(i - 1)] = 0.3f;
        return g;
    };
    EXPECT_EQ(bits(detail::crossing_width(crossing_after(26844), 1000.0f, 5000.0f)),
              bits(kHz(134216000.0)));
    EXPECT_EQ(bits(detail::crossing_width(crossing_after(26845), 1000.0f, 5000.0f)),
              bits(kHz(134220992.0)));

    // Lower points 26845 and 26945, 100 points apart: 499200 Hz, 499.200012 kHz.
    std::vector<float> g(n, 0.05f);
    for (int i = 26846; i <= 26945; ++i) g[static_cast<std::size_t>(i - 1)] = 0.3f;
    EXPECT_EQ(bits(detail::crossing_width(g, 1000.0f, 5000.0f)), bits(499.200012f));
}

// A method-1 design at F, the element values as the calculation forms them.
struct Design {
    float Q01 = 0, Q02 = 0, Rvh = 0, Rvyh = 0;
    float C1 = 0, C2 = 0, C3 = 0, L1 = 0, L2 = 0;
};

Design design(float F, float Rvh, float Rsr, float Rvyh, float Qn1, float Qn2, float Q01,
              float Q02) {
    Design d;
    d.Q01 = Q01;
    d.Q02 = Q02;
    d.Rvh = Rvh;
    d.Rvyh = Rvyh;
    const float eta1 = 1.0f - Qn1 / Q01;
    const float eta2 = 1.0f - Qn2 / Q02;
    float C2a = 0, C2b = 0;
    element1(Rvh, Rsr, eta1, Rvh / Rsr, Qn1, F, d.C1, C2a, d.L1);
    element1(Rsr, Rvyh, eta2, Rsr / Rvyh, Qn2, F, C2b, d.C3, d.L2);
    d.C2 = C2a + C2b;
    return d;
}

// Both loaded Q equal to Qn and coil Q0 = 200.
Design design(float F, float Rvh, float Rsr, float Rvyh, float Qn) {
    return design(F, Rvh, Rsr, Rvyh, Qn, Qn, 200.0f, 200.0f);
}

// The input-port reflection magnitudes of ngraf points from fstart, as subs11 tabulates them.
std::vector<float> input_reflection(const Design& d, float fstart, float deltaf, int ngraf) {
    std::vector<float> port1(3 * static_cast<std::size_t>(ngraf));
    std::vector<float> port2(port1.size());
    subs11(d.Q01, d.Q02, d.C1, d.C2, d.C3, d.L1, d.L2, fstart, deltaf, ngraf, d.Rvh, d.Rvyh,
           port1, port2);
    std::vector<float> g;
    for (int k = 0; k < ngraf; ++k) g.push_back(port2[3 * static_cast<std::size_t>(k) + 1]);
    return g;
}

// The sweep of subpolosa11 sees the input reflections that subs11 tabulates on the
// same grid; the width comes from them.
TEST(Subpolosa11, SweepsTheInputReflection) {
    struct Case { float F, Rvh, Rsr, Rvyh, Qn; };
    const Case cases[] = {
        {7100000.0f,   3000.0f, 387.3f, 50.0f, 10.0f},
        {150000000.0f, 200.0f,  100.0f, 50.0f, 2.5f},
        {100000.0f,    50.0f,   50.0f,  50.0f, 10.0f},
    };
    for (const Case& t : cases) {
        const Design d = design(t.F, t.Rvh, t.Rsr, t.Rvyh, t.Qn);
        const float fstart = 1000.0f;
        float deltaf = 0.0f;
        int nsweep = 0;
        const float fmax = t.F * 1.9f;
        delta(t.F, fstart, fmax, deltaf, nsweep);
        const int ngraf = nsweep - 1;

        float polosa01 = -1.0f;
        subpolosa11(d.Q01, d.Q02, d.C1, d.C2, d.C3, d.L1, d.L2, fstart, deltaf, ngraf, d.Rvh,
                    d.Rvyh, polosa01);

        const std::vector<float> g = input_reflection(d, fstart, deltaf, ngraf);
        EXPECT_EQ(bits(polosa01), bits(detail::crossing_width(g, fstart, deltaf))) << t.F;
        EXPECT_GT(polosa01, 0.0f) << t.F;
        EXPECT_LT(polosa01, fmax * 0.001f) << t.F;
    }
}

// Designs of the dialogue on the grid of the bandwidth sweep (from 1000 Hz up to 1.9 F,
// the points the calculation keeps) whose input reflection crosses 0.1 five times, as
// many as the crossing list holds, and seven times. The crossings are counted here
// from the reflection table, every one; the width is that between the fourth and the
// fifth, whatever follows.
TEST(Subpolosa11, FullCrossingList) {
    struct Case {
        float F_MHz, Qn1, Qn2, Q01, Q02, Rvh, Rvyh, Rsr;
        int ngraf;
        std::size_t crossings;
        float polosa01;
    };
    const Case cases[] = {
        // F MHz  Qn1    Qn2   Q01     Q02     Rvh    Rvyh   Rsr        ngraf  n  polosa01
        {7.1f,    12.0f, 12.0f, 200.0f, 200.0f, 50.0f, 50.0f, 100.0f,    9425,  5, 65.826004f},
        // a flat top just at the level: six crossings there, then the rise above F
        {147.4f,  1.12f, 2.0f,  80.0f,  145.0f, 48.3f, 50.0f, 77.28939f, 56012, 7, 5.0f},
    };
    const float level = 0.1f;
    for (const Case& t : cases) {
        const float F = t.F_MHz * 1000000.0f;
        const Design d = design(F, t.Rvh, t.Rsr, t.Rvyh, t.Qn1, t.Qn2, t.Q01, t.Q02);
        const float fstart = 1000.0f;
        float deltaf = 0.0f;
        int nsweep = 0;
        delta(F, fstart, F * 1.9f, deltaf, nsweep);

        float polosa01 = -1.0f;
        subpolosa11(d.Q01, d.Q02, d.C1, d.C2, d.C3, d.L1, d.L2, fstart, deltaf, t.ngraf, d.Rvh,
                    d.Rvyh, polosa01);

        // the lower frequency of every pair of points on opposite sides of the level
        const std::vector<float> g = input_reflection(d, fstart, deltaf, t.ngraf);
        std::vector<double> x;
        float f = fstart;
        for (std::size_t k = 1; k < g.size(); ++k) {
            const bool on_level = g[k - 1] == level || g[k] == level;
            if (!on_level && (g[k - 1] < level) != (g[k] < level)) x.push_back(f);
            f = f + deltaf;
        }

        ASSERT_EQ(x.size(), t.crossings) << t.F_MHz;
        EXPECT_EQ(bits(polosa01), bits(kHz(x[4] - x[3]))) << t.F_MHz;
        EXPECT_EQ(bits(polosa01), bits(t.polosa01)) << t.F_MHz;
    }
}

}  // namespace
