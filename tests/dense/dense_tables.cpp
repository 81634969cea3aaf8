// The inputs of the dense tables and the rows computed from them. Every typed input
// is read from its decimal text by the dialogue's own reader and lies in the range
// the dialogue accepts; every derived value (the efficiency, Rsr, ktr, F in Hz, the
// sweep windows and grids) is formed as the calculation forms it.
#include "dense/dense_tables.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/parvelo.h"
#include "app/session.h"
#include "app/sub.h"
#include "app/sweep_grid.h"
#include "engine/calculations.h"
#include "engine/subpolosa.h"

namespace dense {

namespace {

// ---------------------------------------------------------------------------------
// Typed values

float typed(const std::string& text) { return parse_real(text); }

// A value of hundredths as typed with two decimals: 327 is "3.27".
std::string two_decimals(int hundredths) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    return text;
}

// The shortest fixed-point text of at most the 10 characters that the dialogue reads
// which reads back as x; empty when there is none. From 1 up to 100000 there always
// is one, since 9 significant digits tell every float apart.
std::string typed_text(float x) {
    char text[64];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(x));
        const std::string s = text;
        if (s.find('e') != std::string::npos) continue;
        if (s.size() <= 10 && typed(s) == x) return s;
    }
    return {};
}

std::string decimal(float x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(x));
    return text;
}

// The dialogue's accepted ranges.
bool within(float x, float lo, float hi) { return x >= lo && x <= hi; }
bool frequency_ok(float F_mhz) { return within(F_mhz, 0.1f, 150.0f); }
// An unloaded quality factor that some dialogue accepts with the loaded one q: 15 to
// 1001 and above 1.1 q at the first input, or q at most 0.95 Q0 after a change of the
// loaded quality factors, which includes the first.
bool unloaded_accepted(float Q0, float q) {
    const float limit = 0.95f * Q0;
    return within(Q0, 15.0f, 1001.0f) && q <= limit;
}

// The calculation's efficiency of a section and its realisability test.
float efficiency(float q, float Q0) { return 1.0f - q / Q0; }
bool passes_test(float q, float Ra, float Rb, float eta) {
    const float qkr = qkritich(Ra, Rb, eta);
    const float limit = qkr * 1.1f;
    return q > limit;
}

float F_in_hz(float F_mhz) { return F_mhz * 1000000.0f; }

// ---------------------------------------------------------------------------------
// Digests: FNV-1a over the 32-bit patterns, folded to 24 bits. Every NaN counts as
// one pattern.

class Digest {
public:
    void add(float x) {
        if (std::isnan(x)) x = std::numeric_limits<float>::quiet_NaN();
        add_bits(std::bit_cast<std::uint32_t>(x));
    }
    void add(int n) { add_bits(static_cast<std::uint32_t>(n)); }
    std::uint32_t value() const {
        return static_cast<std::uint32_t>((h_ ^ (h_ >> 24) ^ (h_ >> 48)) & 0xffffffu);
    }

private:
    void add_bits(std::uint32_t bits) {
        for (int k = 0; k < 4; ++k) {
            h_ ^= (bits >> (8 * k)) & 0xffu;
            h_ *= 1099511628211ull;
        }
    }
    std::uint64_t h_ = 14695981039346656037ull;
};

std::vector<std::uint32_t> values(const std::vector<Digest>& digests) {
    std::vector<std::uint32_t> v;
    for (const Digest& d : digests) v.push_back(d.value());
    return v;
}

// A fixed sequence of pseudo-random numbers, the same on every machine.
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : s_(seed) {}
    int below(int n) {
        s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((s_ >> 33) % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t s_;
};

// ---------------------------------------------------------------------------------
// The inner inputs, built once

// A resistance of five significant digits as typed: mantissa 10000..99999, decade p
// from -2 (0.010000..0.099999 ohm) to 5 (100000..999990 ohm).
std::string five_digits(int mantissa, int p) {
    const std::string d = std::to_string(mantissa);
    if (p <= -2) return "0.0" + d;
    if (p == -1) return "0." + d;
    if (p >= 5) return d + "0";
    if (p == 4) return d;
    return d.substr(0, static_cast<std::size_t>(p) + 1) + "." + d.substr(static_cast<std::size_t>(p) + 1);
}

struct Design {
    float Rvh;
    float Rvyh;
    std::vector<float> Rsr_typed;  // rule 3
};

// One pi-section as the calculation calls element1 and qkritich for it.
struct Section {
    float Ra;
    float Rb;
};

struct Inputs {
    std::vector<float> q_method1;   // 1.11 .. 50.00
    std::vector<float> q_method2;   // 4.99 .. 50.00
    std::vector<float> Q0_typed;    // unloaded quality factors, 15 .. 1001
    std::vector<Design> designs;
    std::vector<Section> sections;  // of every design under the three Rsr rules
    std::vector<float> F_mhz;       // typed frequencies the formulas cycle through
    std::vector<float> band_Rb;     // loads of the sections with ktr near their efficiency
};

std::vector<float> loaded_grid(int from, int to) {
    std::vector<float> q;
    for (int h = from; h <= to; ++h) q.push_back(typed(two_decimals(h)));
    return q;
}

const char* const unloaded_texts[] = {
    "15",    "15.01", "15.5",  "16.2",  "17",    "18.75", "20",    "21.3",   "23",  "25",  "27.7",
    "30",    "33.3",  "36.6",  "40",    "44.4",  "48",    "52.5",  "57",     "62.3", "68",  "74.4",
    "80",    "87.5",  "95",    "100",   "110.1", "120",   "133",   "145.5",  "160", "175", "190.9",
    "200",   "222",   "250",   "275.25", "300",  "333.3", "365",   "400",    "444", "500", "548.1",
    "600",   "666.6", "733",   "800",   "876.5", "950",   "999.9", "1000",   "1001"};

// Resistance pairs: the worked and troublesome designs, then two designs of
// random five-digit resistances for every pair of decades, so that Rvyh/Rvh runs from
// about 1e-6 to 1e6.
const char* const fixed_designs[][2] = {
    {"3000", "50"},  {"50", "3000"},   {"889.35", "3811.73"}, {"50", "50"},     {"0.1", "0.1"},
    {"100000", "100000"}, {"0.1", "100000"}, {"100000", "0.1"}, {"45", "50"},   {"600", "50"},
    {"50", "75"},    {"75", "50"},     {"1000", "75"},      {"12.5", "200"},    {"0.1", "1"},
    {"1", "0.1"},    {"0.1", "100"},   {"2000", "50"},      {"50", "1000"},     {"1250", "50"},
    {"26.307", "50"}, {"45.02", "50"}, {"300", "50"},       {"4500", "50"},     {"50", "5000"}};

Inputs build_inputs() {
    Inputs in;
    in.q_method1 = loaded_grid(111, 5000);
    in.q_method2 = loaded_grid(499, 5000);
    for (const char* t : unloaded_texts) in.Q0_typed.push_back(typed(t));

    Sequence random(20261215);
    const auto five_digit = [&](int p) { return typed(five_digits(10000 + random.below(90000), p)); };
    for (const auto& d : fixed_designs) in.designs.push_back({typed(d[0]), typed(d[1]), {}});
    for (int p1 = -1; p1 <= 4; ++p1) {
        for (int p2 = -1; p2 <= 4; ++p2) {
            for (int k = 0; k < 2; ++k) in.designs.push_back({five_digit(p1), five_digit(p2), {}});
        }
    }
    // Rule 3: Rsr at both ends of its range, equal to Rvh, and a random typed value
    // between.
    for (Design& d : in.designs) {
        const float lo = std::fmin(d.Rvh, d.Rvyh) / 2.0f;
        const float hi = 2.0f * std::fmax(d.Rvh, d.Rvyh);
        d.Rsr_typed = {lo, hi, d.Rvh};
        for (int tries = 0; tries < 10000; ++tries) {
            const float x = five_digit(random.below(8) - 2);
            if (within(x, lo, hi)) {
                d.Rsr_typed.push_back(x);
                break;
            }
        }
    }

    // The sections of every design: rule 1 (and method 2) the geometric mean, rule 2
    // Rsr = Rvyh, rule 3 each typed Rsr; a section that two designs share counts once.
    const auto add = [&](float Ra, float Rb) {
        for (const Section& s : in.sections) {
            if (s.Ra == Ra && s.Rb == Rb) return;
        }
        in.sections.push_back({Ra, Rb});
    };
    for (const Design& d : in.designs) {
        Session s;
        s.metod = 1;
        s.Rvh = d.Rvh;
        s.Rvyh = d.Rvyh;
        for (int rule = 1; rule <= 3; ++rule) {
            s.rsr_rule = rule;
            const std::optional<float> settled = rsr_without_question(s);
            const std::vector<float> rsr = settled ? std::vector<float>{*settled} : d.Rsr_typed;
            for (const float Rsr : rsr) {
                add(d.Rvh, Rsr);
                add(Rsr, d.Rvyh);
            }
        }
    }

    // Frequencies: the worked and edge values, then random typed values over the whole
    // range with three to six decimals.
    for (const char* t : {"0.1", "0.1256", "1.0999999", "1.1", "1.115915", "7.1", "14", "19.99",
                          "20", "30.099999", "30.1", "40", "70", "144", "150"}) {
        in.F_mhz.push_back(typed(t));
    }
    while (in.F_mhz.size() < 101) {
        const int decimals = 3 + random.below(4);
        int scale = 1;
        for (int k = 0; k < decimals; ++k) scale *= 10;
        // log-uniform enough: a random decade, then a random mantissa in it
        const int decade = random.below(4);   // 0.1.., 1.., 10.., 100..
        const int units = decade == 0 ? 0 : (decade == 1 ? 1 + random.below(9)
                                                         : (decade == 2 ? 10 + random.below(90)
                                                                        : 100 + random.below(51)));
        const int fraction = random.below(scale);
        char text[32];
        std::snprintf(text, sizeof text, "%d.%0*d", units, decimals, fraction);
        const float F = typed(text);
        if (frequency_ok(F) && std::string(text).size() <= 10) in.F_mhz.push_back(F);
    }

    for (const char* t : {"25.5", "50", "387.3", "3811.73", "99999", "26.307", "1000", "7000.5"}) {
        in.band_Rb.push_back(typed(t));
    }
    return in;
}

const Inputs& inputs() {
    static const Inputs in = build_inputs();
    return in;
}

// The unloaded quality factors accepted with q: the typed list, the smallest
// unloaded quality factor of either rule of the dialogue (the smallest and the
// largest efficiency a loaded q can have) and the largest.
std::vector<float> unloaded_for(float q) {
    std::vector<float> Q0;
    for (const float x : inputs().Q0_typed) {
        if (unloaded_accepted(x, q)) Q0.push_back(x);
    }
    // the smallest Q0 with q <= 0.95 Q0, and the smallest above 1.1 q
    float menu = std::fmax(15.0f, static_cast<float>(static_cast<double>(q) / 0.95));
    while (menu > 15.0f && q <= 0.95f * std::nextafter(menu, 0.0f)) menu = std::nextafter(menu, 0.0f);
    while (!(q <= 0.95f * menu)) menu = std::nextafter(menu, 2000.0f);
    float first = std::fmax(15.0f, 1.1f * q);
    while (!(first > 1.1f * q)) first = std::nextafter(first, 2000.0f);
    for (const float x : {menu, first}) {
        if (unloaded_accepted(x, q)) Q0.push_back(x);
    }
    std::sort(Q0.begin(), Q0.end());
    Q0.erase(std::unique(Q0.begin(), Q0.end()), Q0.end());
    return Q0;
}

std::string range_of(const std::vector<float>& v) {
    if (v.empty()) return "none";
    return decimal(v.front()) + ".." + decimal(v.back());
}

// The first of the sections taken, one in `share`, for unloaded quality factor j of
// row r: the share turns with both, so that every section meets every Q0 over the rows.
std::size_t first_of_share(std::size_t j, std::size_t r, std::size_t share) {
    return (share - (j + r) % share) % share;
}

// ---------------------------------------------------------------------------------
// qkritich: one row per loaded quality factor of method 1 (which holds every one of
// method 2, whose sections are the geometric-mean sections of method 1)

constexpr int qkritich_share = 4;   // one section in 4 for each Q0, turning with Q0 and row

Row qkritich_row(std::size_t r) {
    const Inputs& in = inputs();
    const float q = in.q_method1[r];
    const std::vector<float> Q0 = unloaded_for(q);
    std::vector<Digest> d(1);
    std::size_t cases = 0;
    for (std::size_t j = 0; j < Q0.size(); ++j) {
        const float eta = efficiency(q, Q0[j]);
        for (std::size_t s = first_of_share(j, r, qkritich_share); s < in.sections.size();
             s += qkritich_share) {
            const Section& x = in.sections[s];
            d[0].add(qkritich(x.Ra, x.Rb, eta));
            ++cases;
        }
    }
    return {two_decimals(static_cast<int>(r) + 111),
            "Q0 " + range_of(Q0) + " (" + std::to_string(Q0.size()) + " values accepted with q, eta " +
                decimal(efficiency(q, Q0.front())) + ".." + decimal(efficiency(q, Q0.back())) +
                "); for each Q0 one in " + std::to_string(qkritich_share) + " of the " +
                std::to_string(in.sections.size()) + " sections; " + std::to_string(cases) + " calls",
            values(d)};
}

// ---------------------------------------------------------------------------------
// element1: one row per loaded quality factor of method 1, three groups of cases

constexpr int element1_share = 16;   // one section in 16 for each Q0

// The band of the equal form, as element1 tells it.
bool in_band(float Ra, float Rb, float eta) {
    const float ktr = Ra / Rb;
    const float distance = std::fabs(ktr - eta);
    const float band = 1.0e-3f * eta;
    return distance <= band;
}

// Relative offsets of ktr from the efficiency within the band (0 stands for the
// input-side resistance whose ktr equals eta, when there is one).
const double band_offsets[] = {0.0,   1e-7,  -1e-7, 1e-6, -1e-6, 1e-5,   -1e-5, 1e-4,
                               -1e-4, 3e-4,  -3e-4, 6e-4, -6e-4, 9.9e-4, -9.9e-4};

// The cases of one element1 row in three groups (0 quotient form, 1 equal form, 2 band
// edge), three figures each; the frequency turns with every case and with the row.
class Element1Cases {
public:
    Element1Cases(float q, std::size_t r) : q_(q), f_turn_(7 * r) {}

    void add(std::size_t group, float Ra, float Rb, float eta) {
        const float ktr = Ra / Rb;
        const std::vector<float>& F_mhz = inputs().F_mhz;
        const float f = F_in_hz(F_mhz[(count_ + f_turn_) % F_mhz.size()]);
        float c_in = 0.0f, c_out = 0.0f, L = 0.0f;
        element1(Ra, Rb, eta, ktr, q_, f, c_in, c_out, L);
        digests_[3 * group].add(c_in);
        digests_[3 * group + 1].add(c_out);
        digests_[3 * group + 2].add(L);
        ++count_;
        ++in_group_[group];
    }

    std::size_t in_group(std::size_t group) const { return in_group_[group]; }
    std::vector<std::uint32_t> digests() const { return values(digests_); }

private:
    float q_;
    std::size_t f_turn_;
    std::size_t count_ = 0;
    std::size_t in_group_[3] = {0, 0, 0};
    std::vector<Digest> digests_ = std::vector<Digest>(9);
};

Row element1_row(std::size_t r) {
    const Inputs& in = inputs();
    const float q = in.q_method1[r];
    const std::vector<float> Q0 = unloaded_for(q);
    Element1Cases cases(q, r);
    std::size_t no_exact = 0;
    for (std::size_t j = 0; j < Q0.size(); ++j) {
        const float eta = efficiency(q, Q0[j]);

        // quotient form: the sections of the designs that pass the test, away from the band
        for (std::size_t s = first_of_share(j, r, element1_share); s < in.sections.size();
             s += element1_share) {
            const Section& x = in.sections[s];
            const double relative = std::fabs(static_cast<double>(x.Ra) / x.Rb / eta - 1.0);
            if (relative <= 2e-3 || !passes_test(q, x.Ra, x.Rb, eta)) continue;
            cases.add(0, x.Ra, x.Rb, eta);
        }

        // equal form: Ra = Rb eta (1 + offset), as typed, within the band
        const float Rb = in.band_Rb[(j + r) % in.band_Rb.size()];
        for (const double offset : band_offsets) {
            float Ra = static_cast<float>(static_cast<double>(Rb) * eta * (1.0 + offset));
            if (offset == 0.0) {
                float exact = Ra;
                for (int k = 0; k < 16 && exact / Rb != eta; ++k) {
                    exact = (exact / Rb < eta) ? std::nextafter(exact, 1e6f) : std::nextafter(exact, 0.0f);
                }
                if (exact / Rb == eta) Ra = exact; else ++no_exact;
            }
            if (!in_band(Ra, Rb, eta) || !passes_test(q, Ra, Rb, eta)) continue;
            cases.add(1, Ra, Rb, eta);
        }

        // the edge of the band on both sides: the last two input-side resistances inside
        // and the first two outside
        const float Rb_edge = in.band_Rb[(j + r + 3) % in.band_Rb.size()];
        for (const double side : {1.0, -1.0}) {
            float Ra = static_cast<float>(static_cast<double>(Rb_edge) * eta * (1.0 + side * 1e-3));
            const float outward = side > 0 ? 1e6f : 0.0f;
            const float inward = side > 0 ? 0.0f : 1e6f;
            for (int k = 0; k < 64 && in_band(Ra, Rb_edge, eta); ++k) Ra = std::nextafter(Ra, outward);
            for (int k = 0; k < 64 && !in_band(Ra, Rb_edge, eta); ++k) Ra = std::nextafter(Ra, inward);
            // Ra is now the last inside
            const float inside2 = std::nextafter(Ra, inward);
            const float outside1 = std::nextafter(Ra, outward);
            const float outside2 = std::nextafter(outside1, outward);
            for (const float x : {inside2, Ra, outside1, outside2}) {
                if (passes_test(q, x, Rb_edge, eta)) cases.add(2, x, Rb_edge, eta);
            }
        }
    }
    std::string inner = "Q0 " + range_of(Q0) + " (" + std::to_string(Q0.size()) +
                        " values accepted with q, eta " + decimal(efficiency(q, Q0.front())) + ".." +
                        decimal(efficiency(q, Q0.back())) + "); quotient form: " +
                        std::to_string(cases.in_group(0)) + " sections that pass the test, one in " +
                        std::to_string(element1_share) + " of the " + std::to_string(in.sections.size()) +
                        " for each Q0; equal form: " + std::to_string(cases.in_group(1)) +
                        " cases with ktr/eta - 1 from -9.9e-4 to 9.9e-4, Rb 25.5..99999";
    if (no_exact > 0) inner += " (" + std::to_string(no_exact) + " Q0 without a ktr equal to eta)";
    inner += "; band edge: " + std::to_string(cases.in_group(2)) +
             " cases, two inside and two outside on both sides; F cycling through " +
             std::to_string(in.F_mhz.size()) + " frequencies 0.1..150 MHz";
    return {two_decimals(static_cast<int>(r) + 111), inner, cases.digests()};
}

// ---------------------------------------------------------------------------------
// element2: one row per loaded quality factor of method 2

constexpr std::size_t element2_frequencies = 8;   // frequencies per design

Row element2_row(std::size_t r) {
    const Inputs& in = inputs();
    const float q = in.q_method2[r];
    // the smallest efficiency that q can have: a design that fails the test with it
    // fails with every accepted Q0
    const std::vector<float> Q0 = unloaded_for(q);
    const float eta_min = efficiency(q, Q0.front());
    std::vector<Digest> d(5);
    std::size_t designs = 0;
    for (std::size_t k = 0; k < in.designs.size(); ++k) {
        Session s;
        s.metod = 2;
        s.Rvh = in.designs[k].Rvh;
        s.Rvyh = in.designs[k].Rvyh;
        const float Rsr = *rsr_without_question(s);
        if (!passes_test(q, s.Rvh, Rsr, eta_min) || !passes_test(q, Rsr, s.Rvyh, eta_min)) continue;
        ++designs;
        for (std::size_t m = 0; m < element2_frequencies; ++m) {
            const float f = F_in_hz(in.F_mhz[(k * element2_frequencies + m + r) % in.F_mhz.size()]);
            float L1 = 0.0f, L2 = 0.0f, C1 = 0.0f, C2 = 0.0f, C3 = 0.0f;
            element2(f, s.Rvh, s.Rvyh, Rsr, q, L1, L2, C1, C2, C3);
            d[0].add(L1);
            d[1].add(L2);
            d[2].add(C1);
            d[3].add(C2);
            d[4].add(C3);
        }
    }
    return {two_decimals(static_cast<int>(r) + 499),
            std::to_string(designs) + " of the " + std::to_string(in.designs.size()) +
                " resistance pairs (Rvh, Rvyh 0.1..100000 ohm, Rsr their geometric mean) that pass "
                "the test with the smallest efficiency of q (eta " + decimal(eta_min) + "), each at " +
                std::to_string(element2_frequencies) + " of " + std::to_string(in.F_mhz.size()) +
                " frequencies 0.1..150 MHz",
            values(d)};
}

// ---------------------------------------------------------------------------------
// The grid: one row per band of 0.5 MHz (the first from 0.1 MHz, the last up to and
// with 150 MHz)

constexpr std::size_t bands = 300;

std::string band_key(std::size_t b) {
    char text[32];
    const double lo = b == 0 ? 0.1 : 0.5 * static_cast<double>(b);
    std::snprintf(text, sizeof text, "%.1f..%.1f", lo, 0.5 * static_cast<double>(b + 1));
    return text;
}

std::size_t band_of(float F_mhz) {
    const double x = F_mhz;
    if (x < 0.5) return 0;
    return std::min<std::size_t>(bands - 1, static_cast<std::size_t>(x / 0.5));
}

struct Frequencies {
    std::vector<std::vector<float>> in_band = std::vector<std::vector<float>>(bands);
    std::vector<std::size_t> grid_count = std::vector<std::size_t>(bands, 0);
};

// Every frequency with four decimals, then the typed floats around the places where a
// rounding decides: each change of the rounded step of the linear rule (16 floats on
// either side), the edges of the step rule at 1.1 and 30.1 MHz (64), the stride edges at
// 20, 40 and 70 MHz (16) and both ends of the range (64).
Frequencies build_frequencies() {
    Frequencies f;
    for (int k = 1000; k <= 1500000; ++k) {
        char text[32];
        std::snprintf(text, sizeof text, "%d.%04d", k / 10000, k % 10000);
        const float F = typed(text);
        f.in_band[band_of(F)].push_back(F);
        ++f.grid_count[band_of(F)];
    }
    std::vector<float> extra;
    const auto around = [&](float centre, int n) {
        float lo = centre, hi = centre;
        extra.push_back(centre);
        for (int k = 0; k < n; ++k) {
            lo = std::nextafter(lo, 0.0f);
            hi = std::nextafter(hi, 1000.0f);
            extra.push_back(lo);
            extra.push_back(hi);
        }
    };
    for (int step = 500; step <= 5001; ++step) {
        // 329.31 + 1.552e-4 F = step + 0.5
        const double F_hz = (step + 0.5 - 329.31) / 1.552e-4;
        around(static_cast<float>(F_hz / 1e6), 16);
    }
    around(typed("1.1"), 64);
    around(typed("30.1"), 64);
    around(typed("20"), 16);
    around(typed("40"), 16);
    around(typed("70"), 16);
    around(typed("0.1"), 64);
    around(typed("150"), 64);
    for (const float F : extra) {
        if (!frequency_ok(F)) continue;
        if (F < 1.0f && typed_text(F).empty()) continue;   // not every float below 1 can be typed
        f.in_band[band_of(F)].push_back(F);
    }
    for (std::vector<float>& v : f.in_band) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    }
    return f;
}

const Frequencies& frequencies() {
    static const Frequencies f = build_frequencies();
    return f;
}

std::string band_inner(std::size_t b, const std::string& what) {
    const std::vector<float>& v = frequencies().in_band[b];
    return std::to_string(v.size()) + " typed F " + range_of(v) + " MHz (every 0.0001 MHz and " +
           std::to_string(v.size() - std::min(v.size(), frequencies().grid_count[b])) +
           " floats where a rounding of the step rule decides or at an edge), F in Hz = F x 1000000; " +
           what;
}

// The five windows of a calculation at F: response narrow and wide, reflection
// narrow and wide, the reflection bandwidth from fstart.
struct Window {
    float f_low;
    float fmax;
};

void five_windows(float F, Window (&w)[5]) {
    const float fstart = 1000.0f;
    const float high = 50.0f, low = 1.11f;
    sweep_window(F, high, high, response_window, w[0].f_low, w[0].fmax);
    sweep_window(F, low, low, response_window, w[1].f_low, w[1].fmax);
    sweep_window(F, high, high, reflection_window, w[2].f_low, w[2].fmax);
    sweep_window(F, low, low, reflection_window, w[3].f_low, w[3].fmax);
    w[4] = {fstart, bandwidth_top(F)};
}

const char* const windows_in_words =
    "the five windows of a calculation (0.5..1.5 F, 0.3..1.7 F, 0.5..1.2 F, 0.3..1.5 F and "
    "fstart 1000 Hz..1.9 F, as sweep_window and bandwidth_top give them)";

// Calls each(window, deltaf, nsweep) for the five windows of every frequency of band
// b, with the grid that delta lays out for the window.
template <typename Each>
void each_grid_of_band(std::size_t b, Each each) {
    const float fstart = 1000.0f;
    for (const float F_mhz : frequencies().in_band[b]) {
        const float F = F_in_hz(F_mhz);
        Window w[5];
        five_windows(F, w);
        for (const Window& x : w) {
            float deltaf = 0.0f;
            int nsweep = 0;
            delta(F, fstart, x.fmax, deltaf, nsweep);
            each(x, deltaf, nsweep);
        }
    }
}

Row delta_row(std::size_t b) {
    std::vector<Digest> d(2);
    each_grid_of_band(b, [&](const Window&, float deltaf, int nsweep) {
        d[0].add(deltaf);
        d[1].add(nsweep);
    });
    return {band_key(b), band_inner(b, std::string("fmax of ") + windows_in_words), values(d)};
}

Row kept_points_row(std::size_t b) {
    std::vector<Digest> d(1);
    each_grid_of_band(b, [&](const Window& x, float, int nsweep) {
        d[0].add(kept_points(nsweep, x.f_low, x.fmax));
    });
    return {band_key(b), band_inner(b, std::string("nsweep from delta over ") + windows_in_words),
            values(d)};
}

// sweep_window: the frequency bands, then one row per whole part of the loaded
// quality factor ("1" holds 1.11..1.99, "50" holds 50.00 alone).
constexpr std::size_t quality_rows = 50;

// Pairs of loaded quality factors on both sides of both thresholds.
const char* const threshold_pairs[][2] = {
    {"2.51", "2.51"}, {"2.52", "1.11"}, {"1.11", "2.52"}, {"2.5", "2.51"}, {"3.51", "3.51"},
    {"3.52", "2.51"}, {"2.51", "3.52"}, {"3.5", "3.51"},  {"1.11", "1.11"}, {"50", "50"}};

Row sweep_window_row(std::size_t index) {
    std::vector<Digest> d(3);
    const WindowRule* const rules[2] = {&response_window, &reflection_window};
    if (index < bands) {
        const std::size_t b = index;
        std::size_t i = 0;
        constexpr std::size_t pairs = sizeof threshold_pairs / sizeof threshold_pairs[0];
        float Qn[pairs][2];
        for (std::size_t p = 0; p < pairs; ++p) {
            Qn[p][0] = typed(threshold_pairs[p][0]);
            Qn[p][1] = typed(threshold_pairs[p][1]);
        }
        for (const float F_mhz : frequencies().in_band[b]) {
            const float F = F_in_hz(F_mhz);
            for (std::size_t k = 0; k < 2; ++k) {
                // two pairs a frequency, turning through the list
                for (std::size_t p : {(i + k) % pairs, (i + k + pairs / 2 + 1) % pairs}) {
                    float fmin = 0.0f, fmax = 0.0f;
                    sweep_window(F, Qn[p][0], Qn[p][1], *rules[k], fmin, fmax);
                    d[0].add(fmin);
                    d[1].add(fmax);
                }
            }
            d[2].add(bandwidth_top(F));
            ++i;
        }
        return {"F:" + band_key(b),
                band_inner(b, "both rules, two of the pairs of loaded quality factors (2.51, 2.51), "
                              "(2.52, 1.11), (1.11, 2.52), (2.5, 2.51), (3.51, 3.51), (3.52, 2.51), "
                              "(2.51, 3.52), (3.5, 3.51), (1.11, 1.11), (50, 50) a frequency in turn"),
                values(d)};
    }
    const std::size_t whole = index - bands + 1;   // 1 .. 50
    const int from = whole == 1 ? 111 : static_cast<int>(whole) * 100;
    const int to = whole == 50 ? 5000 : static_cast<int>(whole) * 100 + 99;
    const Inputs& in = inputs();
    const float partners[] = {typed("1.11"), typed("2.51"), typed("2.52"), typed("3.51"), typed("3.52")};
    std::size_t i = 0;
    for (int h = from; h <= to; ++h) {
        const float q = in.q_method1[static_cast<std::size_t>(h - 111)];
        for (const float p : {partners[0], partners[1], partners[2], partners[3], partners[4], q}) {
            for (int order = 0; order < 2; ++order) {
                const float F = F_in_hz(in.F_mhz[i % in.F_mhz.size()]);
                ++i;
                for (const WindowRule* rule : rules) {
                    float fmin = 0.0f, fmax = 0.0f;
                    sweep_window(F, order == 0 ? q : p, order == 0 ? p : q, *rule, fmin, fmax);
                    d[0].add(fmin);
                    d[1].add(fmax);
                }
                d[2].add(bandwidth_top(F));
            }
        }
    }
    return {"Qn:" + two_decimals(from) + ".." + two_decimals(to),
            "every loaded quality factor Qn " + two_decimals(from) + ".." + two_decimals(to) +
                " as Qn1 and as Qn2, the other one 1.11, 2.51, 2.52, 3.51, 3.52 or Qn itself; both "
                "rules; F cycling through " + std::to_string(in.F_mhz.size()) + " frequencies 0.1..150 MHz",
            values(d)};
}

std::vector<Table> build_tables() {
    std::vector<Table> t;
    t.push_back({"qkritich",
                 "dense_qkritich.txt",
                 "q",
                 {"qkr"},
                 {"One row per loaded quality factor q, typed with two decimals, 1.11..50.00 (method 1;",
                  "method 2 takes 4.99..50.00, and its sections are the geometric-mean sections below).",
                  "Inner inputs: every unloaded quality factor of a typed list 15..1001 that is accepted",
                  "with q, and the smallest of each dialogue rule; eta = 1 - q/Q0. Sections (Ra, Rb) of",
                  "resistance pairs Rvh, Rvyh from 0.1 to 100000 ohm under the three Rsr rules (rule 1 the",
                  "geometric mean, rule 2 Rsr = Rvyh, rule 3 a typed Rsr from min/2 to 2 max), a share of",
                  "them for each Q0."},
                 inputs().q_method1.size(),
                 qkritich_row});
    t.push_back({"element1",
                 "dense_element1.txt",
                 "q",
                 {"quotient.c_in", "quotient.c_out", "quotient.L", "equal.c_in", "equal.c_out", "equal.L",
                  "edge.c_in", "edge.c_out", "edge.L"},
                 {"One row per loaded quality factor q, typed with two decimals, 1.11..50.00 (method 1).",
                  "Inner inputs: the unloaded quality factors accepted with q, as for qkritich; for each:",
                  "quotient: a share of the sections of the resistance pairs under the three Rsr rules",
                  "  that pass the realisability test, ktr = Ra/Rb away from eta;",
                  "equal: input-side resistances with ktr/eta - 1 from -9.9e-4 to 9.9e-4 (the equal form);",
                  "edge: the two last inside and the two first outside |ktr - eta| <= 1e-3 eta, both sides.",
                  "F cycles through typed frequencies 0.1..150 MHz, in Hz as the calculation forms it."},
                 inputs().q_method1.size(),
                 element1_row});
    t.push_back({"element2",
                 "dense_element2.txt",
                 "q",
                 {"L1", "L2", "C1", "C2", "C3"},
                 {"One row per loaded quality factor q of method 2, typed with two decimals, 4.99..50.00.",
                  "Inner inputs: the resistance pairs Rvh, Rvyh from 0.1 to 100000 ohm that some accepted",
                  "Q0 lets through the realisability test, Rsr their geometric mean, each at several",
                  "typed frequencies 0.1..150 MHz."},
                 inputs().q_method2.size(),
                 element2_row});
    t.push_back({"delta",
                 "dense_delta.txt",
                 "F band in MHz",
                 {"deltaf", "nsweep"},
                 {"One row per band of 0.5 MHz of the typed frequency (0.1..0.5, 0.5..1.0, .., 149.5..150.0).",
                  "Inner inputs: every F with four decimals in the band and the typed floats around each",
                  "change of the rounded linear step and around the edges 0.1, 1.1, 20, 30.1, 40, 70 and",
                  "150 MHz; F in Hz = F x 1000000; fmax of the five windows of a calculation, fstart 1000."},
                 bands,
                 delta_row});
    t.push_back({"sweep_window",
                 "dense_sweep_window.txt",
                 "row",
                 {"fmin", "fmax", "bandwidth_top"},
                 {"Rows F:<band>: the frequencies of the delta table, both window rules, pairs of loaded",
                  "quality factors on both sides of 2.51 and 3.51 in turn, and the top of sweep 3.",
                  "Rows Qn:<range>: every loaded quality factor with two decimals, as Qn1 and as Qn2",
                  "against 1.11, 2.51, 2.52, 3.51, 3.52 and itself, at typed frequencies 0.1..150 MHz."},
                 bands + quality_rows,
                 sweep_window_row});
    t.push_back({"kept_points",
                 "dense_kept_points.txt",
                 "F band in MHz",
                 {"ngraf"},
                 {"One row per band of 0.5 MHz, the frequencies of the delta table; for each, the five",
                  "windows of a calculation with nsweep from delta, and the number of points kept."},
                 bands,
                 kept_points_row});
    return t;
}

}  // namespace

const std::vector<Table>& tables() {
    static const std::vector<Table> t = build_tables();
    return t;
}

const Table* table_of(const std::string& routine) {
    for (const Table& t : tables()) {
        if (t.routine == routine) return &t;
    }
    return nullptr;
}

std::string hex(std::uint32_t digest) {
    char text[16];
    std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(digest & 0xffffffu));
    return text;
}

}  // namespace dense
