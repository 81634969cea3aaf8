// The largest calculation: F = 150 MHz, method 1, both loaded quality factors 2.5,
// so that the response sweep has 51000 points, the reflection tables 36000 points
// each and the reflection-bandwidth sweep 57000 points. The engine's part is timed
// routine by routine, then the whole calculation as the program runs it: the
// calculation state with its sweeps and data files, the results screen and the
// report. Every benchmark reports its time per swept point ("per_point").
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/console.h"
#include "app/deliverable.h"
#include "app/platform.h"
#include "app/printer.h"
#include "app/session.h"
#include "app/states.h"

#include "engine/calculations.h"
#include "engine/complex.h"
#include "engine/polosa_s11.h"
#include "engine/s11module.h"
#include "engine/sub.h"
#include "engine/subpolosa.h"
#include "soak/quiet_platform.h"

namespace {

// 200 ohm -> 100 ohm -> 50 ohm at 150 MHz, Qn = 2.5, Q0 = 200: both sections have the
// critical quality factor 1, so 1.1 qkr < Qn and the design is realisable.
struct Calculation {
    float F = 150000000.0f;
    float Qn1 = 2.5f, Qn2 = 2.5f, Q01 = 200.0f, Q02 = 200.0f;
    float Rvh = 200.0f, Rsr = 100.0f, Rvyh = 50.0f, Pvh = 100.0f;
    float C1 = 0, C2 = 0, C3 = 0, L1 = 0, L2 = 0;
    Complex Egen, Uvyh_c;
    float fstart = 1000.0f;
    float deltaf1 = 0, deltaf2 = 0, deltaf3 = 0;
    int nsweep1 = 0, ngraf1 = 0, ngraf2 = 0, ngraf3 = 0;
    float fmin2 = 0;
    std::vector<float> graf, s11port1, s11port2;
};

int round_half_away(float x) { return static_cast<int>(std::round(x)); }

// ngraf = nsweep - round(fmin nsweep / fmax)
int points_kept(float fmin, float fmax, int nsweep) {
    const float product = fmin * static_cast<float>(nsweep);
    return nsweep - round_half_away(product / fmax);
}

// Everything the engine is asked before the sweeps, and the three grids.
void prepare(Calculation& c) {
    const float kpd1 = 1.0f - c.Qn1 / c.Q01;
    const float kpd2 = 1.0f - c.Qn2 / c.Q02;
    const float qkr1 = qkritich(c.Rvh, c.Rsr, kpd1);
    const float qkr2 = qkritich(c.Rsr, c.Rvyh, kpd2);
    if (!(c.Qn1 > qkr1 * 1.1f && c.Qn2 > qkr2 * 1.1f)) {
        std::fprintf(stderr, "the benchmark design is not realisable\n");
        std::exit(1);
    }
    float C2a = 0, C2b = 0;
    const float ktr1 = c.Rvh / c.Rsr;
    element1(c.Rvh, c.Rsr, kpd1, ktr1, c.Qn1, c.F, c.C1, C2a, c.L1);
    const float ktr2 = c.Rsr / c.Rvyh;
    element1(c.Rsr, c.Rvyh, kpd2, ktr2, c.Qn2, c.F, C2b, c.C3, c.L2);
    c.C2 = C2a + C2b;

    float S11 = 0, S22 = 0, Uvh = 0, KF_I = 0, KF_U = 0;
    float QC1, QC2, QC3, QL1, QL2, IC1, IC2, IC3, IL1, IL2;
    float moshnost[4];
    fs11(c.F, c.Q01, c.Q02, c.Rvh, c.Rvyh, c.C1, c.C2, c.C3, c.L1, c.L2, S11, S22);
    upkont(c.F, c.C1, c.C2, c.C3, c.L1, c.L2, c.Q01, c.Q02, c.Rvh, c.Rvyh, c.Pvh, c.Egen, Uvh);
    garmonica1(c.Egen, c.C1, c.C2, c.C3, c.L1, c.L2, c.Rvh, c.Rvyh, c.F, c.Q01, c.Q02, KF_I,
               QC1, QC2, QC3, QL1, QL2, IC1, IC2, IC3, IL1, IL2, c.Uvyh_c, moshnost);
    garmonica2(c.Egen, c.C1, c.C2, c.C3, c.L1, c.L2, c.Rvh, c.Rvyh, c.F, c.Q01, c.Q02, KF_U,
               QC1, QC2, QC3, QL1, QL2, IC1, IC2, IC3, IL1, IL2, c.Uvyh_c, moshnost);

    // Both loaded Q at most 3.51 and at most 2.51: the wide windows.
    const float fmax1 = c.F * 1.7f, fmin1 = c.F * 0.3f;
    delta(c.F, c.fstart, fmax1, c.deltaf1, c.nsweep1);
    c.ngraf1 = points_kept(fmin1, fmax1, c.nsweep1);

    const float fmax2 = c.F * 1.5f;
    c.fmin2 = c.F * 0.3f;
    int nsweep2 = 0;
    delta(c.F, c.fstart, fmax2, c.deltaf2, nsweep2);
    c.ngraf2 = points_kept(c.fmin2, fmax2, nsweep2);

    const float fmax3 = c.F * 1.9f;
    int nsweep3 = 0;
    delta(c.F, c.fstart, fmax3, c.deltaf3, nsweep3);
    c.ngraf3 = points_kept(c.fstart, fmax3, nsweep3);

    c.graf.assign(2 * static_cast<std::size_t>(c.ngraf1), 0.0f);
    c.s11port1.assign(3 * static_cast<std::size_t>(c.ngraf2), 0.0f);
    c.s11port2.assign(3 * static_cast<std::size_t>(c.ngraf2), 0.0f);
}

Calculation& calculation() {
    static Calculation c = [] {
        Calculation fresh;
        prepare(fresh);
        std::printf("design: C1 %.6g F, C2 %.6g F, C3 %.6g F, L1 %.6g H, L2 %.6g H\n",
                    static_cast<double>(fresh.C1), static_cast<double>(fresh.C2),
                    static_cast<double>(fresh.C3), static_cast<double>(fresh.L1),
                    static_cast<double>(fresh.L2));
        std::printf("points: fpolosa %d (graf %d), subs11 2 x %d, subpolosa11 %d\n",
                    fresh.nsweep1, fresh.ngraf1, fresh.ngraf2, fresh.ngraf3);
        return fresh;
    }();
    return c;
}

void per_point(benchmark::State& state, double points) {
    state.counters["points"] = points;
    state.counters["per_point"] = benchmark::Counter(
        points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void run_fpolosa(Calculation& c) {
    float polosa1db = 0;
    fpolosa(c.C1, c.C2, c.C3, c.L1, c.L2, c.Egen, c.Rvh, c.Rvyh, c.Q01, c.Q02, c.fstart,
            c.deltaf1, c.Uvyh_c, c.nsweep1, c.ngraf1, polosa1db, c.graf);
    benchmark::DoNotOptimize(polosa1db);
    benchmark::ClobberMemory();
}

void run_subs11(Calculation& c) {
    subs11(c.Q01, c.Q02, c.C1, c.C2, c.C3, c.L1, c.L2, c.fmin2, c.deltaf2, c.ngraf2, c.Rvh,
           c.Rvyh, c.s11port1, c.s11port2);
    benchmark::ClobberMemory();
}

void run_subpolosa11(Calculation& c) {
    float polosa01 = 0;
    subpolosa11(c.Q01, c.Q02, c.C1, c.C2, c.C3, c.L1, c.L2, c.fstart, c.deltaf3, c.ngraf3,
                c.Rvh, c.Rvyh, polosa01);
    benchmark::DoNotOptimize(polosa01);
}

void BM_fpolosa(benchmark::State& state) {
    Calculation& c = calculation();
    for (auto _ : state) run_fpolosa(c);
    per_point(state, c.nsweep1);
}

void BM_subs11(benchmark::State& state) {
    Calculation& c = calculation();
    for (auto _ : state) run_subs11(c);
    per_point(state, 2.0 * c.ngraf2);
}

void BM_subpolosa11(benchmark::State& state) {
    Calculation& c = calculation();
    for (auto _ : state) run_subpolosa11(c);
    per_point(state, c.ngraf3);
}

// The whole engine part of one calculation: design, operating point and the sweeps.
void BM_calculation(benchmark::State& state) {
    Calculation& c = calculation();
    for (auto _ : state) {
        Calculation fresh;
        prepare(fresh);
        run_fpolosa(fresh);
        run_subs11(fresh);
        run_subpolosa11(fresh);
    }
    per_point(state, c.nsweep1 + 2.0 * c.ngraf2 + c.ngraf3);
}

// The inputs of the largest calculation as the dialogue leaves them (F in MHz,
// the geometric mean as Rsr).
Session worst_case_inputs() {
    Session s;
    s.metod = 1;
    s.rsr_rule = 1;
    s.F = 150.0f;
    s.Qn1 = 2.5f;
    s.Qn2 = 2.5f;
    s.Q01 = 200.0f;
    s.Q02 = 200.0f;
    s.Rvh = 200.0f;
    s.Rvyh = 50.0f;
    s.Rsr = 100.0f;
    s.Pvh = 100.0f;
    return s;
}

// The whole calculation of the Linux program: calculate() with its sweeps and the
// three data files, the results screen, then the report appended to a new
// rezultat.txt. The console goes to memory; the files are written to a temporary
// folder, removed at the end.
void BM_whole_calculation(benchmark::State& state) {
    const Calculation& c = calculation();
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("parvelo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, error);
    if (error) {
        state.SkipWithError("no temporary folder");
        return;
    }
    QuietPlatform platform(-1, "20240229", folder.string());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    Console console(in, out, err, parvelo_linux);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(folder / "rezultat.txt", error);
        out.str("");
        Session s = worst_case_inputs();
        state.ResumeTiming();
        if (!calculate(s, console, platform)) {
            state.SkipWithError("the benchmark design is not realisable");
            break;
        }
        show_results(s, console, platform);
        output_printer(s.rezult, s.metod, console.build(), platform);
        benchmark::DoNotOptimize(s.polosa01);
    }
    std::filesystem::remove_all(folder, error);
    per_point(state, c.nsweep1 + 2.0 * c.ngraf2 + c.ngraf3);
}

}  // namespace

BENCHMARK(BM_fpolosa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_subs11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_subpolosa11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_calculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_whole_calculation)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
