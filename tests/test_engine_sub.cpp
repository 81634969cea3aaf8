// Operating point at F and the second-harmonic suppression of the designed network.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/calculations.h"
#include "engine/complex.h"
#include "engine/sub.h"

namespace {

constexpr float kF = 7100000.0f;
constexpr float kQ0 = 200.0f;
constexpr float kRvh = 3000.0f;
constexpr float kRvyh = 50.0f;

// Fields are brace-initialised in the order C1, C2, C3, L1, L2 by listed_elements and
// designed_elements, so reordering them would silently swap capacitor and coil values.
struct Elements { float C1, C2, C3, L1, L2; };

// The figures of one drive through garmonica1 or garmonica2.
struct Figures {
    // Every output starts at zero, so a figure the garmonica routine leaves unwritten reads as 0.
    // PowerBalance checks that moshnost[0] equals the sum of the other three, with moshnost[3]
    // being |Uvyh_c|^2 / kRvyh.
    float KF = 0.0f;
    float QC1 = 0.0f, QC2 = 0.0f, QC3 = 0.0f, QL1 = 0.0f, QL2 = 0.0f;
    float IC1 = 0.0f, IC2 = 0.0f, IC3 = 0.0f, IL1 = 0.0f, IL2 = 0.0f;
    Complex Uvyh_c;
    float moshnost[4] = {};
};

struct OperatingPoint {
    Complex Egen;
    float Uvh = 0.0f;
    Figures g1, g2;
};

// upkont must run first: it sets Egen and Uvh for the input power Pvh, and both garmonica calls
// take that Egen. g1 comes from garmonica1 and g2 from garmonica2, with identical elements and
// resistances.
OperatingPoint operate(const Elements& e, float Pvh) {
    OperatingPoint op;
    upkont(kF, e.C1, e.C2, e.C3, e.L1, e.L2, kQ0, kQ0, kRvh, kRvyh, Pvh, op.Egen, op.Uvh);
    Figures& a = op.g1;
    garmonica1(op.Egen, e.C1, e.C2, e.C3, e.L1, e.L2, kRvh, kRvyh, kF, kQ0, kQ0, a.KF, a.QC1,
               a.QC2, a.QC3, a.QL1, a.QL2, a.IC1, a.IC2, a.IC3, a.IL1, a.IL2, a.Uvyh_c,
               a.moshnost);
    Figures& b = op.g2;
    garmonica2(op.Egen, e.C1, e.C2, e.C3, e.L1, e.L2, kRvh, kRvyh, kF, kQ0, kQ0, b.KF, b.QC1,
               b.QC2, b.QC3, b.QL1, b.QL2, b.IC1, b.IC2, b.IC3, b.IL1, b.IL2, b.Uvyh_c,
               b.moshnost);
    return op;
}

// The elements as printed to six digits, and as method 1 gives them.
Elements listed_elements() {
    // These are six-digit literals, so they differ slightly from designed_elements. The worked
    // example still passes for both because figures are compared only to their printed decimals.
    return Elements{56.1841e-12f, 586.341e-12f, 1170.73e-12f, 11.6876e-6f, 1.50886e-6f};
}

Elements designed_elements() {
    // Rsr is the geometric mean: sqrt(3000 * 50) = sqrt(150000) ≈ 387.3, the value the other test
    // files pass directly.
    const float Rsr = std::sqrt(kRvh * kRvyh);
    const float Qn = 10.0f;
    // kpd = 1 - 10 / 200 = 0.95, shared by both sections.
    const float kpd = 1.0f - Qn / kQ0;
    float C1, C2a, L1, C2b, C3, L2;
    // Because Rsr is the geometric mean, both sections get the same ratio: 3000 / 387.3 ≈ 7.746
    // here and 387.3 / 50 ≈ 7.746 below.
    float ktr = kRvh / Rsr;
    element1(kRvh, Rsr, kpd, ktr, Qn, kF, C1, C2a, L1);
    ktr = Rsr / kRvyh;
    element1(Rsr, kRvyh, kpd, ktr, Qn, kF, C2b, C3, L2);
    // The middle capacitor takes one contribution from each section: C2a from the first element1
    // call, C2b from the second.
    const float C2 = C2b + C2a;
    return Elements{C1, C2, C3, L1, L2};
}

// A figure rounded to the decimals shown, as text.
std::string shown(float x, int decimals) {
    char buf[64];
    // "%.*f" rounds to the requested decimals. Comparing text lets float differences below that
    // precision pass.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(x));
    return buf;
}

// The suite runs once per Elements value given in INSTANTIATE_TEST_SUITE_P.
class WorkedExample : public ::testing::TestWithParam<Elements> {};

TEST_P(WorkedExample, FiguresAtSevenPointOneMegahertz) {
    // 100 is Pvh. Most rows read the garmonica2 figures; KF_I and the last row read the garmonica1
    // figures.
    const OperatingPoint op = operate(GetParam(), 100.0f);
    const Figures& g = op.g2;
    struct Row { const char* name; float value; int decimals; const char* expected; };
    const Row rows[] = {
        // figure           value                         decimals  shown
        {"Uvh",             op.Uvh,                       1,        "547.7"},
        {"Re Egen",         op.Egen.re,                   1,        "1095.4"},
        {"IC1",             g.IC1,                        4,        "1.3728"},
        {"IC2",             g.IC2,                        4,        "5.0173"},
        {"IC3",             g.IC3,                        4,        "3.5084"},
        {"IL1",             g.IL1,                        4,        "1.3849"},
        {"IL2",             g.IL2,                        4,        "3.7568"},
        {"QC1",             g.QC1,                        1,        "751.9"},
        {"QC2",             g.QC2,                        1,        "962.4"},
        {"QC3",             g.QC3,                        1,        "235.7"},
        {"QL1",             g.QL1,                        1,        "1000.0"},
        {"QL2",             g.QL2,                        1,        "950.0"},
        {"moshnost(1)",     g.moshnost[0],                2,        "100.00"},
        {"moshnost(2)",     g.moshnost[1],                3,        "5.000"},
        {"moshnost(3)",     g.moshnost[2],                3,        "4.750"},
        {"moshnost(4)",     g.moshnost[3],                2,        "90.25"},
        {"Re Uvyh_c",       g.Uvyh_c.re,                  2,        "36.53"},
        {"Im Uvyh_c",       g.Uvyh_c.im,                  2,        "56.38"},
        {"|Uvyh_c|",        magnitude(g.Uvyh_c),          3,        "67.175"},
        {"KF_U",            g.KF,                         2,        "53.05"},
        {"KF_I",            op.g1.KF,                     2,        "58.21"},
        {"g1 moshnost(1)",  op.g1.moshnost[0],            3,        "3.306"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(shown(r.value, r.decimals), r.expected) << r.name;
    }
    // The phase of Egen is not fixed by any row above, so this bound on its imaginary part keeps
    // Re Egen meaningful.
    EXPECT_LT(std::fabs(op.Egen.im), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(ListedAndDesigned, WorkedExample,
                         ::testing::Values(listed_elements(), designed_elements()));

// The capacitors are lossless: what the network draws is lost in the coils or delivered.
TEST(Garmonica, PowerBalance) {
    const OperatingPoint op = operate(designed_elements(), 100.0f);
    for (const Figures* g : {&op.g1, &op.g2}) {
        const float* m = g->moshnost;
        // The tolerance scales with the power itself, so the check does not depend on Pvh.
        EXPECT_NEAR(m[0], m[1] + m[2] + m[3], 1e-5f * m[0]);
        EXPECT_NEAR(m[3], squared_magnitude(g->Uvyh_c) / kRvyh, 1e-5f * m[3]);
    }
    // Driven through Rvh, the network draws Pvh.
    EXPECT_NEAR(op.g2.moshnost[0], 100.0f, 1e-4f);
    // Through ten times Rvh it draws less, and its figures at F differ.
    EXPECT_LT(op.g1.moshnost[0], op.g2.moshnost[0]);
    EXPECT_LT(op.g1.IL2, op.g2.IL2);
}

// Doubling Pvh: voltages and currents by sqrt 2, powers by 2, the suppression unchanged.
TEST(Garmonica, DoublingInputPower) {
    const OperatingPoint one = operate(designed_elements(), 100.0f);
    const OperatingPoint two = operate(designed_elements(), 200.0f);
    // Voltage and current ratios are compared with sqrt 2 under an absolute tolerance of 1e-5 on
    // the ratio.
    const float r = std::sqrt(2.0f);
    const float tol = 1e-5f;
    EXPECT_NEAR(two.Uvh / one.Uvh, r, tol);
    EXPECT_NEAR(magnitude(two.Egen) / magnitude(one.Egen), r, tol);
    // Pointers to members let one loop check all five currents of g2.
    for (auto pick : {&Figures::IC1, &Figures::IC2, &Figures::IC3, &Figures::IL1, &Figures::IL2}) {
        EXPECT_NEAR(two.g2.*pick / one.g2.*pick, r, tol);
    }
    EXPECT_NEAR(magnitude(two.g2.Uvyh_c) / magnitude(one.g2.Uvyh_c), r, tol);
    // The Q figures scale by 2 like the powers, not by sqrt 2 like the currents.
    for (auto pick : {&Figures::QC1, &Figures::QC2, &Figures::QC3, &Figures::QL1, &Figures::QL2}) {
        EXPECT_NEAR(two.g2.*pick / one.g2.*pick, 2.0f, tol);
    }
    for (int m = 0; m < 4; ++m) {
        EXPECT_NEAR(two.g2.moshnost[m] / one.g2.moshnost[m], 2.0f, tol) << m;
    }
    // KF is compared directly rather than as a ratio, so it must stay unchanged when Pvh doubles.
    EXPECT_NEAR(two.g1.KF, one.g1.KF, 1e-4f);
    EXPECT_NEAR(two.g2.KF, one.g2.KF, 1e-4f);
}

// The suppression figure depends on neither the magnitude nor the phase of Egen.
TEST(Garmonica, SuppressionIndependentOfEgen) {
    const Elements e = designed_elements();
    Figures base, turned;
    const Complex Egen{1095.4f, 0.0f};
    // other differs from Egen in both magnitude and phase, including a negative real part.
    const Complex other{-3.0f, 7.0f};
    garmonica2(Egen, e.C1, e.C2, e.C3, e.L1, e.L2, kRvh, kRvyh, kF, kQ0, kQ0, base.KF,
               base.QC1, base.QC2, base.QC3, base.QL1, base.QL2, base.IC1, base.IC2, base.IC3,
               base.IL1, base.IL2, base.Uvyh_c, base.moshnost);
    garmonica2(other, e.C1, e.C2, e.C3, e.L1, e.L2, kRvh, kRvyh, kF, kQ0, kQ0, turned.KF,
               turned.QC1, turned.QC2, turned.QC3, turned.QL1, turned.QL2, turned.IC1,
               turned.IC2, turned.IC3, turned.IL1, turned.IL2, turned.Uvyh_c, turned.moshnost);
    // Only KF is checked; the currents and powers of the two calls are expected to differ.
    EXPECT_NEAR(turned.KF, base.KF, 1e-4f);
}

}  // namespace
