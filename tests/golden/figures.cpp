// The figures of one design: the application's own calculation sequence run
// in-process (calculate, show_results and the report writer, on a console of string
// streams and a platform that keeps its files in memory), plus direct engine calls
// for the values that the session does not keep.
#include "golden/figures.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "app/console.h"
#include "app/deliverable.h"
#include "app/parvelo.h"
#include "app/platform.h"
#include "app/printer.h"
#include "app/session.h"
#include "app/states.h"
#include "app/sub.h"
#include "app/sweep_grid.h"
#include "engine/calculations.h"
#include "engine/sub.h"
#include "engine/subpolosa.h"
#include "golden/figure_record.h"
#include "golden/memory_platform.h"

namespace golden {

namespace {

// Both bounds are inclusive, and a NaN fails both comparisons, so it is never within.
bool within(float x, float lo, float hi) { return x >= lo && x <= hi; }

}  // namespace

// The answers are checked in the dialogue's order and the first one refused is named. For example,
// a method 2 design with Qn1 3 gets "Qn1", because that method's lower bound is 4.99.
std::string refused_answer(const Design& d) {
    if (d.metod != 1 && d.metod != 2) return "metod";
    if (d.metod == 1 && (d.rsr_rule < 1 || d.rsr_rule > 3)) return "rsr_rule";
    if (!within(d.F, 0.1f, 150.0f)) return "F";
    // The same bounds are put into the session by figures_of, so both functions must change
    // together.
    const float Qnmin = d.metod == 1 ? 1.11f : 4.99f;
    if (!within(d.Qn1, Qnmin, 50.0f)) return "Qn1";
    if (!within(d.Qn2, Qnmin, 50.0f)) return "Qn2";
    if (d.metod == 2 && d.Qn2 != d.Qn1) return "Qn2 (method 2 has one value)";
    const float limit1 = 1.1f * d.Qn1;
    // The bound is strict and comes on top of the range. With Qn1 20 the limit is about 22, so a
    // Q01 of 20 is refused although it lies within 15 to 1001.
    if (!(d.Q01 > limit1 && within(d.Q01, 15.0f, 1001.0f))) return "Q01";
    const float limit2 = 1.1f * d.Qn2;
    if (!(d.Q02 > limit2 && within(d.Q02, 15.0f, 1001.0f))) return "Q02";
    if (!within(d.Rvh, 0.1f, 100000.0f)) return "Rvh";
    if (!within(d.Rvyh, 0.1f, 100000.0f)) return "Rvyh";
    // A typed Rsr is checked only under method 1, rule 3. There it must lie between half the
    // smaller and twice the larger terminal resistance: Rvh 50 and Rvyh 200 give 25 to 400. Every
    // other design must leave Rsr at zero.
    if (d.metod == 1 && d.rsr_rule == 3) {
        const float lo = std::fmin(d.Rvh, d.Rvyh) / 2.0f;
        const float hi = 2.0f * std::fmax(d.Rvh, d.Rvyh);
        if (!within(d.Rsr, lo, hi)) return "Rsr";
    } else if (d.Rsr != 0.0f) {
        return "Rsr (typed only by rule 3)";
    }
    // Pvh has an open lower bound, so 0.01 itself is refused.
    if (!(d.Pvh > 0.01f && d.Pvh <= 100000.0f)) return "Pvh";
    return "";
}

// The figures are recorded in call order, and the table writer prints them in that order.
std::vector<Figure> figures_of(const Design& d) {
    Figures fig;

    // the session as the dialogue leaves it
    Session s;
    s.metod = d.metod;
    s.rsr_rule = d.rsr_rule;
    s.Qnmin = d.metod == 1 ? 1.11f : 4.99f;
    s.F = d.F;
    s.Qn1 = d.Qn1;
    // Method 2 has one Qn, so Qn2 is copied from Qn1, which matches the refusal of a differing
    // Qn2.
    s.Qn2 = d.metod == 1 ? d.Qn2 : d.Qn1;
    s.Q01 = d.Q01;
    s.Q02 = d.Q02;
    s.Rvh = d.Rvh;
    s.Rvyh = d.Rvyh;
    // Rsr must be set before kpd and qkritich are computed below, because both use it.
    s.Rsr = rsr_without_question(s).value_or(d.Rsr);   // rule 3: the typed value
    s.Pvh = d.Pvh;
    fig.f32("Rsr", s.Rsr);

    // the realisability test of the engine
    const float F_hz = s.F * 1000000.0f;
    // With Qn1 10 and Q01 100, kpd1 is 0.9. Because Q01 exceeds 1.1 * Qn1, kpd1 is always above
    // about 0.09.
    const float kpd1 = 1.0f - s.Qn1 / s.Q01;
    const float kpd2 = 1.0f - s.Qn2 / s.Q02;
    fig.f32("F_Hz", F_hz);
    fig.f32("kpd1", kpd1);
    fig.f32("kpd2", kpd2);
    // The first section runs from Rvh to Rsr and the second from Rsr to Rvyh.
    fig.f32("qkritich1", qkritich(s.Rvh, s.Rsr, kpd1));
    fig.f32("qkritich2", qkritich(s.Rsr, s.Rvyh, kpd2));

    // the calculation itself
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    Console console(in, out, err, parvelo_linux);
    MemoryPlatform platform;
    const bool realisable = calculate(s, console, platform);
    // The console is flushed so that out.str() holds all that the calculation wrote.
    console.flush();
    fig.i32("realisable", realisable ? 1 : 0);
    fig.text("calculation_console", out.str());

    // A design that is not realisable returns here. Its figures stop at what the failed
    // calculation left behind, and the engine and screen figures below are absent.
    if (!realisable) {
        fig.f32("F_after", s.F);
        fig.i32("data_files_written", static_cast<long long>(platform.data_files.size()));
        fig.i32("commands_run", static_cast<long long>(platform.commands.size()));
        fig.text("error_output", err.str());
        return fig.all;
    }

    // element values in farads and henries, as the engine gives them
    float C1 = 0.0f, C2 = 0.0f, C3 = 0.0f, L1 = 0.0f, L2 = 0.0f;
    if (s.metod == 1) {
        float C2a = 0.0f;
        float C2b = 0.0f;
        // The first section's ratio is Rvh / Rsr, so Rvh 50 and Rsr 200 give 0.25.
        const float ktr1 = s.Rvh / s.Rsr;
        element1(s.Rvh, s.Rsr, kpd1, ktr1, s.Qn1, F_hz, C1, C2a, L1);
        const float ktr2 = s.Rsr / s.Rvyh;
        element1(s.Rsr, s.Rvyh, kpd2, ktr2, s.Qn2, F_hz, C2b, C3, L2);
        // The middle capacitor is shared by the two sections. It is the sum of the first section's
        // second capacitor and the second section's first capacitor.
        C2 = C2a + C2b;
        fig.f32("C2a_F", C2a);
        fig.f32("C2b_F", C2b);
    } else {
        // A single call gives all five elements. Note that the outputs come in the order L1, L2,
        // C1, C2, C3, unlike element1.
        element2(F_hz, s.Rvh, s.Rvyh, s.Rsr, s.Qn1, L1, L2, C1, C2, C3);
    }
    fig.f32("C1_F", C1);
    fig.f32("C2_F", C2);
    fig.f32("C3_F", C3);
    fig.f32("L1_H", L1);
    fig.f32("L2_H", L2);

    // the operating point and the drive through 10 Rvh, whose figures the session
    // keeps only in KF_I
    Complex Egen;
    float Uvh = 0.0f;
    upkont(F_hz, C1, C2, C3, L1, L2, s.Q01, s.Q02, s.Rvh, s.Rvyh, s.Pvh, Egen, Uvh);
    fig.complex("Egen", Egen);
    {
        // These engine results are recorded under "g1.", which keeps them apart from the session
        // figures of the same names further down.
        float KF = 0.0f, QC1 = 0.0f, QC2 = 0.0f, QC3 = 0.0f, QL1 = 0.0f, QL2 = 0.0f;
        float IC1 = 0.0f, IC2 = 0.0f, IC3 = 0.0f, IL1 = 0.0f, IL2 = 0.0f;
        Complex Uvyh_c;
        float moshnost[4] = {};
        garmonica1(Egen, C1, C2, C3, L1, L2, s.Rvh, s.Rvyh, F_hz, s.Q01, s.Q02, KF, QC1, QC2, QC3,
                   QL1, QL2, IC1, IC2, IC3, IL1, IL2, Uvyh_c, moshnost);
        fig.f32("g1.KF", KF);
        fig.f32("g1.QC1", QC1);
        fig.f32("g1.QC2", QC2);
        fig.f32("g1.QC3", QC3);
        fig.f32("g1.QL1", QL1);
        fig.f32("g1.QL2", QL2);
        fig.f32("g1.IC1", IC1);
        fig.f32("g1.IC2", IC2);
        fig.f32("g1.IC3", IC3);
        fig.f32("g1.IL1", IL1);
        fig.f32("g1.IL2", IL2);
        fig.complex("g1.Uvyh_c", Uvyh_c);
        for (int m = 0; m < 4; ++m) fig.f32("g1.moshnost" + std::to_string(m), moshnost[m]);
    }

    // the grids of the three sweeps and the data1 stride
    const float fstart = 1000.0f;
    float tops[3];
    float fmin = 0.0f;
    // Only the top of each window is kept, because fmin is overwritten by the second call.
    sweep_window(F_hz, s.Qn1, s.Qn2, response_window, fmin, tops[0]);
    sweep_window(F_hz, s.Qn1, s.Qn2, reflection_window, fmin, tops[1]);
    tops[2] = bandwidth_top(F_hz);
    for (int k = 0; k < 3; ++k) {
        float deltaf = 0.0f;
        int nsweep = 0;
        // Every sweep starts at fstart, 1000 Hz, and runs up to its own top.
        delta(F_hz, fstart, tops[k], deltaf, nsweep);
        const std::string sweep = "sweep" + std::to_string(k + 1);
        fig.f32(sweep + ".deltaf", deltaf);
        fig.i32(sweep + ".nsweep", nsweep);
    }
    const float f_mhz = F_hz * 1e-6f;
    fig.i32("kshag", findeshag(f_mhz));

    // what the calculation leaves in the session, in display units
    fig.f32("F", s.F);
    fig.f32("C1", s.C1);
    fig.f32("C2", s.C2);
    fig.f32("C3", s.C3);
    fig.f32("L1", s.L1);
    fig.f32("L2", s.L2);
    fig.f32("S11", s.S11);
    fig.f32("S22", s.S22);
    fig.f32("Uvh", s.Uvh);
    fig.f32("KF_I", s.KF_I);
    fig.f32("KF_U", s.KF_U);
    fig.f32("QC1", s.QC1);
    fig.f32("QC2", s.QC2);
    fig.f32("QC3", s.QC3);
    fig.f32("QL1", s.QL1);
    fig.f32("QL2", s.QL2);
    fig.f32("IC1", s.IC1);
    fig.f32("IC2", s.IC2);
    fig.f32("IC3", s.IC3);
    fig.f32("IL1", s.IL1);
    fig.f32("IL2", s.IL2);
    fig.complex("Uvyh_c", s.Uvyh_c);
    for (int m = 0; m < 4; ++m) fig.f32("moshnost" + std::to_string(m), s.moshnost[m]);
    fig.f32("polosa1db", s.polosa1db);
    fig.f32("polosa01", s.polosa01);

    // the data files
    fig.i32("data_files_written", static_cast<long long>(platform.data_files.size()));
    for (const char* name : {"data1", "data2", "data3"}) {
        const auto file = platform.data_files.find(name);
        // A file that was not written still gets a figure, the digest of the text "(not written)",
        // so the table keeps the same lines.
        fig.text(name, file == platform.data_files.end() ? std::string("(not written)") : file->second);
    }

    // the results screen and the record it fills
    out.str("");
    show_results(s, console, platform);
    console.flush();
    fig.text("screen", out.str());
    fig.f32("Uvyh", s.Uvyh);
    fig.f32("Pvyh", s.Pvyh);
    fig.f32("kpd", s.kpd);
    // The whole fixed-size record is copied, zero bytes included, so the digest reflects every
    // byte and its line count counts the newlines inside it.
    std::string record(sizeof s.rezult, '\0');
    std::memcpy(record.data(), s.rezult, sizeof s.rezult);
    fig.text("rezult", record);

    // the report of choice 3
    output_printer(s.rezult, s.metod, parvelo_linux, platform);
    fig.text("report", platform.report);

    std::string commands;
    // Each command ends in a newline, so the line count is the number of commands.
    for (const std::string& c : platform.commands) commands += c + "\n";
    fig.text("commands", commands);
    // The error output covers the calculation and the results screen together.
    fig.text("error_output", err.str());
    return fig.all;
}

}  // namespace golden
