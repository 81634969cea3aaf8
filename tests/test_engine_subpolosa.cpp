// Sweep step rule, the response sweep and the -1 dB bandwidth.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/calculations.h"
#include "engine/complex.h"
#include "engine/sub.h"
#include "engine/subpolosa.h"

namespace {

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

TEST(Delta, StepRule) {
    struct Case { float F; float deltaf; };
    const Case cases[] = {
        // F, Hz                                   deltaf, Hz
        {100000.0f,                                500.0f},
        {std::nextafter(1100000.0f, 0.0f),         500.0f},    // 1099999.875
        {1100000.0f,                               500.0f},    // linear 500.03
        {1115915.0f,                               503.0f},    // linear 502.5: away from zero
        {1800000.0f,                               609.0f},
        {7000000.0f,                               1416.0f},
        {14000000.0f,                              2502.0f},
        {30000000.0f,                              4985.0f},
        {std::nextafter(30100000.0f, 0.0f),        5001.0f},   // 30099998, linear 5000.83
        {30100000.0f,                              5000.0f},
        {150000000.0f,                             5000.0f},
    };
    for (const Case& c : cases) {
        float deltaf = -1.0f;
        int nsweep = -1;
        delta(c.F, 1000.0f, c.F * 1.5f, deltaf, nsweep);
        EXPECT_EQ(bits(deltaf), bits(c.deltaf)) << c.F;
    }
}

TEST(Delta, NumberOfPoints) {
    struct Case { float F, fmax; int nsweep; };
    const Case cases[] = {
        // F             fmax           nsweep
        {7000000.0f,   10500000.0f,  7415},    // 10499000/1416 = 7414.55
        {101500.0f,    152250.0f,    303},     // 151250/500 = 302.5 exactly: away from zero
        {100000.0f,    150000.0f,    298},
        {150000000.0f, 255000000.0f, 51000},
    };
    for (const Case& c : cases) {
        float deltaf = 0.0f;
        int nsweep = 0;
        delta(c.F, 1000.0f, c.fmax, deltaf, nsweep);
        EXPECT_EQ(nsweep, c.nsweep) << c.F;
    }
}

// Columns of the working table from a pattern of U (within 1 dB) and M (beyond it):
// column i lies at 1000 i^2 Hz so that every difference of two columns is distinct.
std::vector<float> columns(const std::string& pattern, float within, float beyond) {
    std::vector<float> achh;
    for (std::size_t i = 1; i <= pattern.size(); ++i) {
        achh.push_back(1000.0f * static_cast<float>(i * i));
        achh.push_back(pattern[i - 1] == 'U' ? within : beyond);
        achh.push_back(2.5f);
    }
    return achh;
}

float frequency(std::size_t column) { return 1000.0f * static_cast<float>(column * column); }

TEST(BandWidth, BandEndPatterns) {
    struct Case { std::string columns; std::string after; std::size_t first, last; };
    const Case cases[] = {
        // columns       marked after    width between columns
        {"UUMMUUUMMM",   "MMMMUUUMMM",   5, 7},
        {"UUUUMM",       "UUUUMM",       1, 4},
        {"UMUMUM",       "MMMMUM",       5, 5},
        {"MUU",          "MUU",          2, 3},
        {"UMUU",         "UMUU",         1, 4},
        {"UMUMUU",       "MMUMUU",       3, 6},
        {"UMUMUMUM",     "UMUMUMUM",     1, 7},
        {"U",            "U",            1, 1},
    };
    for (const Case& c : cases) {
        std::vector<float> achh = columns(c.columns, 0.5f, 3.0f);
        const float width = detail::band_width(achh);
        const float expected = frequency(c.last) - frequency(c.first);
        EXPECT_EQ(bits(width), bits(expected)) << c.columns;
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            const bool marked = c.after[i] == 'M';
            for (std::size_t e = 0; e < 3; ++e) {
                const float entry = achh[3 * i + e];
                EXPECT_EQ(entry == -10.0f, marked) << c.columns << " column " << i + 1;
            }
        }
    }
}

TEST(BandWidth, ExactlyOneDecibelAndZeroDecibelStayInTheBand) {
    // The within-band entries are exactly 1.0 dB (or 0 dB), the others the next float above.
    const float limits[] = {1.0f, 0.0f};
    for (const float within : limits) {
        std::vector<float> achh = columns("MUUUM", within, std::nextafter(1.0f, 2.0f));
        EXPECT_EQ(bits(detail::band_width(achh)), bits(frequency(4) - frequency(2))) << within;
    }
}

TEST(BandWidth, NoColumnWithinTheBandGivesZero) {
    std::vector<float> achh = columns("MMMM", 0.5f, 3.0f);
    EXPECT_EQ(bits(detail::band_width(achh)), bits(0.0f));
    std::vector<float> none;
    EXPECT_EQ(bits(detail::band_width(none)), bits(0.0f));
}

// A method-1 design at F with both loaded Q equal to Qn and coil Q0 = 200, the source
// EMF for 100 W and the reference load voltage from garmonica2.
struct Design {
    float F = 0, Q0 = 200.0f, Rvh = 0, Rvyh = 0;
    float C1 = 0, C2 = 0, C3 = 0, L1 = 0, L2 = 0;
    Complex Egen, Uvyh_c;
};

Design design(float F, float Rvh, float Rsr, float Rvyh, float Qn) {
    Design d;
    d.F = F;
    d.Rvh = Rvh;
    d.Rvyh = Rvyh;
    const float eta = 1.0f - Qn / d.Q0;
    float C2a = 0, C2b = 0;
    element1(Rvh, Rsr, eta, Rvh / Rsr, Qn, F, d.C1, C2a, d.L1);
    element1(Rsr, Rvyh, eta, Rsr / Rvyh, Qn, F, C2b, d.C3, d.L2);
    d.C2 = C2a + C2b;
    float Uvh = 0.0f, KF = 0.0f;
    float QC1, QC2, QC3, QL1, QL2, IC1, IC2, IC3, IL1, IL2;
    float moshnost[4];
    upkont(F, d.C1, d.C2, d.C3, d.L1, d.L2, d.Q0, d.Q0, Rvh, Rvyh, 100.0f, d.Egen, Uvh);
    garmonica2(d.Egen, d.C1, d.C2, d.C3, d.L1, d.L2, Rvh, Rvyh, F, d.Q0, d.Q0, KF, QC1, QC2,
               QC3, QL1, QL2, IC1, IC2, IC3, IL1, IL2, d.Uvyh_c, moshnost);
    return d;
}

float sweep(const Design& d, const Complex& Egen, const Complex& Uvyh_c, float fstart,
            float deltaf, int nsweep, int ngraf, std::vector<float>& graf) {
    graf.assign(2 * static_cast<std::size_t>(ngraf), 0.0f);
    float polosa1db = -1.0f;
    fpolosa(d.C1, d.C2, d.C3, d.L1, d.L2, Egen, d.Rvh, d.Rvyh, d.Q0, d.Q0, fstart, deltaf,
            Uvyh_c, nsweep, ngraf, polosa1db, graf);
    return polosa1db;
}

TEST(Fpolosa, GrafHoldsTheColumnsBeforeTheLast) {
    const Design d = design(7100000.0f, 3000.0f, 387.3f, 50.0f, 10.0f);
    const int nsweep = 10, ngraf = 4;
    const float fstart = 7090000.0f, deltaf = 1431.0f;
    std::vector<float> graf;
    sweep(d, d.Egen, d.Uvyh_c, fstart, deltaf, nsweep, ngraf, graf);
    // Point j is column nsweep - ngraf - 1 + j: columns 6 to 9, not 7 to 10.
    for (int j = 1; j <= ngraf; ++j) {
        const int column = nsweep - ngraf - 1 + j;
        const float f = fstart + static_cast<float>(column - 1) * deltaf;   // exact here
        EXPECT_EQ(bits(graf[2 * (j - 1)]), bits(f)) << j;
        // The same frequency swept on its own gives the same load voltage.
        std::vector<float> alone;
        sweep(d, d.Egen, d.Uvyh_c, f, deltaf, 2, 1, alone);
        EXPECT_EQ(bits(graf[2 * (j - 1) + 1]), bits(alone[1])) << j;
    }
}

// F = 16 MHz, fstart = 1000, fmax = 24 MHz: deltaf = 2813, nsweep = 8531. Above 2^24 Hz
// the floats lie 2 Hz apart and the running sum leaves the exact grid.
TEST(Fpolosa, RunningSumOfTheFrequencies) {
    const Design d = design(16000000.0f, 3000.0f, 387.3f, 50.0f, 10.0f);
    float deltaf = 0.0f;
    int nsweep = 0;
    delta(d.F, 1000.0f, 24000000.0f, deltaf, nsweep);
    ASSERT_EQ(bits(deltaf), bits(2813.0f));
    ASSERT_EQ(nsweep, 8531);
    std::vector<float> graf;
    sweep(d, d.Egen, d.Uvyh_c, 1000.0f, deltaf, nsweep, nsweep - 1, graf);
    for (int i = 1; i <= 5965; ++i) {
        ASSERT_EQ(bits(graf[2 * (i - 1)]), bits(1000.0f + static_cast<float>(i - 1) * 2813.0f))
            << i;
    }
    EXPECT_EQ(bits(graf[2 * 5965]), bits(16780544.0f));
    // graf ends one column before the last swept point, 23993324 Hz.
    EXPECT_EQ(bits(graf[2 * (nsweep - 2)] + deltaf), bits(23993324.0f));
}

// Doubling the EMF and the reference doubles every load voltage exactly and leaves
// every attenuation, and so the bandwidth, bit for bit as it was.
TEST(Fpolosa, InputPowerScalesTheTableButNotTheBandwidth) {
    const Design d = design(7100000.0f, 3000.0f, 387.3f, 50.0f, 10.0f);
    float deltaf = 0.0f;
    int nsweep = 0;
    const float fmax = d.F * 1.5f;
    delta(d.F, 1000.0f, fmax, deltaf, nsweep);
    const int ngraf = 4961;
    std::vector<float> graf, doubled;
    const float width = sweep(d, d.Egen, d.Uvyh_c, 1000.0f, deltaf, nsweep, ngraf, graf);
    const Complex Egen2{2.0f * d.Egen.re, 2.0f * d.Egen.im};
    const Complex Uvyh2{2.0f * d.Uvyh_c.re, 2.0f * d.Uvyh_c.im};
    const float width2 = sweep(d, Egen2, Uvyh2, 1000.0f, deltaf, nsweep, ngraf, doubled);
    EXPECT_EQ(bits(width2), bits(width));
    for (int j = 0; j < ngraf; ++j) {
        ASSERT_EQ(bits(doubled[2 * j]), bits(graf[2 * j])) << j;
        ASSERT_EQ(bits(doubled[2 * j + 1]), bits(2.0f * graf[2 * j + 1])) << j;
    }
    // A Q = 10 design keeps a band of a few hundred kHz around 7.1 MHz.
    EXPECT_GT(width, 0.02f * d.F);
    EXPECT_LT(width, 0.2f * d.F);
}

// A swept point exactly on F evaluates the chain of garmonica2: the same load voltage,
// so 0 dB there. With F = 1 MHz, fstart = 1000 and deltaf = 500 it is point 1999.
TEST(Fpolosa, PointOnTheOperatingFrequencyMatchesTheReference) {
    const Design d = design(1000000.0f, 3000.0f, 387.3f, 50.0f, 10.0f);
    float deltaf = 0.0f;
    int nsweep = 0;
    delta(d.F, 1000.0f, d.F * 1.5f, deltaf, nsweep);
    ASSERT_EQ(bits(deltaf), bits(500.0f));
    std::vector<float> graf;
    sweep(d, d.Egen, d.Uvyh_c, 1000.0f, deltaf, nsweep, nsweep - 1, graf);
    EXPECT_EQ(bits(graf[2 * 1998]), bits(1000000.0f));
    EXPECT_EQ(bits(graf[2 * 1998 + 1]), bits(magnitude(d.Uvyh_c)));
}

}  // namespace
