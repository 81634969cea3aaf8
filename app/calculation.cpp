// The calculation state: realisability test, element values, the analysis at F,
// the three sweeps with their data files, the plotting command and the conversion
// of the results into display units.
#include <cmath>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "app/fatal.h"
#include "app/numfmt.h"
#include "app/states.h"
#include "app/sub.h"
#include "app/sweep_grid.h"
#include "engine/calculations.h"
#include "engine/polosa_s11.h"
#include "engine/s11module.h"
#include "engine/sub.h"
#include "engine/subpolosa.h"

namespace {

// A sweep table of `points` points of `values` floats each. The sweep writes every
// entry before any is read, so the storage is not zero-filled. Storage that cannot
// be obtained ends the program with exit status 1.
class SweepTable {
public:
    SweepTable(int points, int values)
        : size_(static_cast<std::size_t>(points) * static_cast<std::size_t>(values)),
          storage_(obtain(size_)) {}

    std::span<float> values() const { return {storage_.get(), size_}; }
    const float* data() const { return storage_.get(); }
    float operator[](std::size_t k) const { return storage_[k]; }

private:
    static std::unique_ptr<float[]> obtain(std::size_t size) {
        try {
            return std::make_unique_for_overwrite<float[]>(size);
        } catch (const std::bad_alloc&) {
            throw memory_stop();
        }
    }

    std::size_t size_;
    std::unique_ptr<float[]> storage_;
};

// Writes points 1, 1 + stride, 1 + 2 stride, ... of a table, one free-format line each.
// `line_values` turns one point into the numbers of its line.
template <typename PointToLine>
void write_data_file(Platform& platform, const Deliverable& build, const std::string& name,
                     int ngraf, int stride, PointToLine line_values) {
    const std::unique_ptr<OutputFile> file = platform.open_data_file(name);
    for (int j = 1; j <= ngraf; j += stride) {
        std::string line = line_values(j);
        line += build.line_end;
        file->write(line);
    }
    file->close();
}

// The response sweep and the reflection tables with their data files, then the
// plots. The three tables live until the plotting command has run and are released
// when this returns.
void sweeps_with_tables(Session& s, Console& console, Platform& platform, const Complex& Egen) {
    const Deliverable& build = console.build();
    const float fstart = 1000.0f;
    float fmin = 0.0f;
    float fmax = 0.0f;
    float deltaf = 0.0f;
    int nsweep = 0;

    // sweep 1, the response, and the -1 dB bandwidth
    sweep_window(s.F, s.Qn1, s.Qn2, response_window, fmin, fmax);
    delta(s.F, fstart, fmax, deltaf, nsweep);
    int ngraf = kept_points(nsweep, fmin, fmax);
    const SweepTable graf(ngraf, 2);
    fpolosa(s.C1, s.C2, s.C3, s.L1, s.L2, Egen, s.Rvh, s.Rvyh, s.Q01, s.Q02, fstart, deltaf,
            s.Uvyh_c, nsweep, ngraf, s.polosa1db, graf.values());

    // "data1": frequency in MHz and load-voltage magnitude
    const float f_mhz = s.F * 1e-6f;
    int kshag = findeshag(f_mhz);
    write_data_file(platform, build, "data1", ngraf, kshag, [&](int j) {
        const std::size_t k = 2 * static_cast<std::size_t>(j - 1);
        const float values[2] = {graf[k] / 1000000.0f, graf[k + 1]};
        return free_line(values);
    });

    // sweep 2, the reflection tables of both ports, from fmin
    sweep_window(s.F, s.Qn1, s.Qn2, reflection_window, fmin, fmax);
    delta(s.F, fstart, fmax, deltaf, nsweep);
    ngraf = kept_points(nsweep, fmin, fmax);
    const SweepTable s11port1(ngraf, 3);
    const SweepTable s11port2(ngraf, 3);
    subs11(s.Q01, s.Q02, s.C1, s.C2, s.C3, s.L1, s.L2, fmin, deltaf, ngraf, s.Rvh, s.Rvyh,
           s11port1.values(), s11port2.values());

    // "data2" (output port) and "data3" (input port), the three values as stored
    kshag = kshag - 2;
    const auto stored = [](const SweepTable& table) {
        return [&table](int j) {
            const std::size_t k = 3 * static_cast<std::size_t>(j - 1);
            return free_line(std::span<const float>(table.data() + k, 3));
        };
    };
    write_data_file(platform, build, "data2", ngraf, kshag, stored(s11port1));
    write_data_file(platform, build, "data3", ngraf, kshag, stored(s11port2));

    console.flush();
    platform.run_command("gnuplot -p plot.plt");
}

}  // namespace

bool calculate(Session& s, Console& console, Platform& platform) {
    // F from MHz to Hz
    s.Fsave = s.F;
    s.F = s.F * 1000000.0f;

    // section efficiencies, critical quality factors, realisability test
    const float kpd1 = 1.0f - s.Qn1 / s.Q01;
    const float kpd2 = 1.0f - s.Qn2 / s.Q02;
    const float qkr1 = qkritich(s.Rvh, s.Rsr, kpd1);
    const float qkr2 = qkritich(s.Rsr, s.Rvyh, kpd2);
    const float limit1 = qkr1 * 1.1f;
    const float limit2 = qkr2 * 1.1f;
    if (!(s.Qn1 > limit1 && s.Qn2 > limit2)) {
        // not realisable: nothing else is computed, F stays in Hz
        s.flag_qmal = 1;
        console.empty_line();
        console.plain_line(T::too_small_1);
        console.plain_line(T::too_small_2);
        return false;
    }
    s.flag_qmal = 0;

    // element values
    if (s.metod == 1) {
        float C2a = 0.0f;
        float C2b = 0.0f;
        float ktr = s.Rvh / s.Rsr;
        element1(s.Rvh, s.Rsr, kpd1, ktr, s.Qn1, s.F, s.C1, C2a, s.L1);
        ktr = s.Rsr / s.Rvyh;
        element1(s.Rsr, s.Rvyh, kpd2, ktr, s.Qn2, s.F, C2b, s.C3, s.L2);
        s.C2 = C2a + C2b;
    } else {
        element2(s.F, s.Rvh, s.Rvyh, s.Rsr, s.Qn1, s.L1, s.L2, s.C1, s.C2, s.C3);
    }

    // reflection at F, operating point, currents and second-harmonic suppression;
    // garmonica2 overwrites everything of garmonica1 but KF_I
    fs11(s.F, s.Q01, s.Q02, s.Rvh, s.Rvyh, s.C1, s.C2, s.C3, s.L1, s.L2, s.S11, s.S22);
    Complex Egen;
    upkont(s.F, s.C1, s.C2, s.C3, s.L1, s.L2, s.Q01, s.Q02, s.Rvh, s.Rvyh, s.Pvh, Egen, s.Uvh);
    garmonica1(Egen, s.C1, s.C2, s.C3, s.L1, s.L2, s.Rvh, s.Rvyh, s.F, s.Q01, s.Q02, s.KF_I,
               s.QC1, s.QC2, s.QC3, s.QL1, s.QL2, s.IC1, s.IC2, s.IC3, s.IL1, s.IL2, s.Uvyh_c,
               s.moshnost);
    garmonica2(Egen, s.C1, s.C2, s.C3, s.L1, s.L2, s.Rvh, s.Rvyh, s.F, s.Q01, s.Q02, s.KF_U,
               s.QC1, s.QC2, s.QC3, s.QL1, s.QL2, s.IC1, s.IC2, s.IC3, s.IL1, s.IL2, s.Uvyh_c,
               s.moshnost);

    // the response and reflection sweeps, their data files and the plots
    sweeps_with_tables(s, console, platform, Egen);

    // sweep 3, the reflection bandwidth, on the grid alone
    const float fstart = 1000.0f;
    const float fmax = bandwidth_top(s.F);
    float deltaf = 0.0f;
    int nsweep = 0;
    delta(s.F, fstart, fmax, deltaf, nsweep);
    const int ngraf = kept_points(nsweep, fstart, fmax);
    subpolosa11(s.Q01, s.Q02, s.C1, s.C2, s.C3, s.L1, s.L2, fstart, deltaf, ngraf, s.Rvh, s.Rvyh,
                s.polosa01);

    // display units
    s.L1 = s.L1 * 1000000.0f;
    s.L2 = s.L2 * 1000000.0f;
    s.C1 = s.C1 * 1e12f;
    s.C2 = s.C2 * 1e12f;
    s.C3 = s.C3 * 1e12f;
    s.F = s.F * 1e-6f;
    s.polosa1db = s.polosa1db * 0.001f;
    return true;
}
