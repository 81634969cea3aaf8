// The figures of one menu session. The program's own main loop runs on a console of
// string streams and a platform that keeps its files in memory, on a session this
// code holds. The answers are handed to the program one line at a time, so the moment
// it asks for the first answer of a step is the moment the step before has ended: the
// values are looked at there, and whenever the program runs a command.
#include "menu/session_figures.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <istream>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "app/console.h"
#include "app/deliverable.h"
#include "app/parvelo.h"
#include "app/session.h"
#include "golden/memory_platform.h"

namespace menu {

namespace {

using golden::Figure;
using golden::Figures;

constexpr const char* plot_command = "gnuplot -p plot.plt";

// Standard input that holds the answers of a session and serves them one line at a
// time: the program's reads never reach into the next line before they ask for it.
// Before the first line of each step is served, `step_begins` is told its number.
class AnswerLines final : public std::streambuf {
public:
    AnswerLines(const MenuSession& session, std::function<void(std::size_t)> step_begins)
        : step_begins_(std::move(step_begins)) {
        for (std::size_t k = 0; k < session.steps.size(); ++k) {
            for (const std::string& a : session.steps[k].answers) lines_.push_back({a + "\n", k});
        }
    }

    // Lines that the program never asked for.
    std::size_t left() const { return lines_.size() - next_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (next_ == lines_.size()) return traits_type::eof();
        const Line& line = lines_[next_];
        if (next_ == 0 || lines_[next_ - 1].step != line.step) step_begins_(line.step);
        ++next_;
        char* begin = const_cast<char*>(line.text.data());
        setg(begin, begin, begin + line.text.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    struct Line {
        std::string text;
        std::size_t step;
    };
    std::vector<Line> lines_;
    std::size_t next_ = 0;
    std::function<void(std::size_t)> step_begins_;
};

// Everything that a step leaves behind, taken where the next step begins.
struct Snapshot {
    Session s;
    std::size_t console = 0;    // bytes on standard output so far
    std::size_t report = 0;     // bytes of the report so far
    std::size_t commands = 0;   // commands run so far
    std::vector<Figure> data_files;   // digests of the three data files as they stand
};

// The session's values while the plotting command runs, in the middle of a
// calculation: F in Hz, the elements in farads and henries, the -1 dB bandwidth in Hz.
struct Plot {
    std::size_t step;
    Session s;
};

// The platform of the run: files in memory, and a look at the session whenever the
// program runs the plotting command.
class RecordingPlatform final : public golden::MemoryPlatform {
public:
    RecordingPlatform(const Session& s, const std::size_t& step) : s_(s), step_(step) {}

    void run_command(const std::string& command) override {
        MemoryPlatform::run_command(command);
        if (command == plot_command) plots.push_back({step_, s_});
    }

    std::vector<Plot> plots;

private:
    const Session& s_;
    const std::size_t& step_;
};

std::string joined(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string all;
    for (std::size_t k = from; k < to; ++k) all += lines[k] + "\n";
    return all;
}

// The engine's figures of a calculation, as the session holds them while it plots.
void engine_figures(Figures& fig, const std::string& at, const Session& s) {
    fig.f32(at + "F_Hz", s.F);
    fig.f32(at + "C1_F", s.C1);
    fig.f32(at + "C2_F", s.C2);
    fig.f32(at + "C3_F", s.C3);
    fig.f32(at + "L1_H", s.L1);
    fig.f32(at + "L2_H", s.L2);
    fig.f32(at + "S11", s.S11);
    fig.f32(at + "S22", s.S22);
    fig.f32(at + "Uvh", s.Uvh);
    fig.f32(at + "KF_I", s.KF_I);
    fig.f32(at + "KF_U", s.KF_U);
    fig.f32(at + "QC1", s.QC1);
    fig.f32(at + "QC2", s.QC2);
    fig.f32(at + "QC3", s.QC3);
    fig.f32(at + "QL1", s.QL1);
    fig.f32(at + "QL2", s.QL2);
    fig.f32(at + "IC1", s.IC1);
    fig.f32(at + "IC2", s.IC2);
    fig.f32(at + "IC3", s.IC3);
    fig.f32(at + "IL1", s.IL1);
    fig.f32(at + "IL2", s.IL2);
    fig.complex(at + "Uvyh_c", s.Uvyh_c);
    for (int m = 0; m < 4; ++m) fig.f32(at + "moshnost" + std::to_string(m), s.moshnost[m]);
    fig.f32(at + "polosa1db_Hz", s.polosa1db);
}

// What a calculation leaves in the session, in display units after a realisable one
// (F in MHz, the product F * 1000000 * 1e-6), in Hz after a failed one.
void after_figures(Figures& fig, const std::string& at, const Session& s) {
    fig.i32(at + "realisable", s.flag_qmal == 0 ? 1 : 0);
    fig.f32(at + "F", s.F);
    fig.f32(at + "Fsave", s.Fsave);
    fig.f32(at + "Qn1", s.Qn1);
    fig.f32(at + "Qn2", s.Qn2);
    fig.f32(at + "C1", s.C1);
    fig.f32(at + "C2", s.C2);
    fig.f32(at + "C3", s.C3);
    fig.f32(at + "L1", s.L1);
    fig.f32(at + "L2", s.L2);
    fig.f32(at + "polosa1db", s.polosa1db);
    fig.f32(at + "polosa01", s.polosa01);
    fig.f32(at + "Uvyh", s.Uvyh);
    fig.f32(at + "Pvyh", s.Pvyh);
    fig.f32(at + "kpd", s.kpd);
}

void record_figure(Figures& fig, const std::string& at, const Session& s) {
    std::string record(sizeof s.rezult, '\0');
    std::memcpy(record.data(), s.rezult, sizeof s.rezult);
    fig.text(at + "rezult", record);
}

// Digests of the three data files as they stand, named by the file alone.
std::vector<Figure> data_file_figures(const std::map<std::string, std::string>& files) {
    Figures fig;
    for (const char* name : {"data1", "data2", "data3"}) {
        const auto file = files.find(name);
        fig.text(name, file == files.end() ? std::string("(not written)") : file->second);
    }
    return fig.all;
}

}  // namespace

std::vector<Figure> figures_of(const MenuSession& session) {
    std::ostringstream out;
    std::ostringstream err;
    Session s;
    std::size_t step = 0;   // the step whose answers the program reads now
    RecordingPlatform platform(s, step);

    std::vector<Snapshot> ends;   // ends[k]: where step k begins (and step k - 1 ends)
    const auto snapshot = [&] {
        return Snapshot{s, static_cast<std::size_t>(out.tellp()), platform.report.size(),
                        platform.commands.size(), data_file_figures(platform.data_files)};
    };
    AnswerLines answers(session, [&](std::size_t k) {
        step = k;
        ends.push_back(snapshot());
    });
    std::istream in(&answers);
    Console console(in, out, err, parvelo_linux);
    const int status = run_parvelo(console, platform, s);
    console.flush();
    // steps whose answers were never asked for end where the run ends
    while (ends.size() <= session.steps.size()) ends.push_back(snapshot());

    const std::string screen = out.str();
    const auto segment = [&](std::size_t from, std::size_t to) {
        return screen.substr(from, to - from);
    };

    Figures fig;
    fig.text("start.screen", segment(0, ends[0].console));
    fig.text("start.commands", joined(platform.commands, 0, ends[0].commands));

    int calculation = 0;
    int saves = 0;
    for (std::size_t k = 0; k < session.steps.size(); ++k) {
        const Step& st = session.steps[k];
        const Snapshot& begin = ends[k];
        const Snapshot& end = ends[k + 1];
        std::string at;
        if (st.calculates()) {
            ++calculation;
            saves = 0;
            at = "calc" + std::to_string(calculation) + ".";
            int plots = 0;
            for (const Plot& p : platform.plots) {
                if (p.step != k) continue;
                if (plots++ == 0) engine_figures(fig, at, p.s);
            }
            fig.i32(at + "plots", plots);
            after_figures(fig, at, end.s);
            record_figure(fig, at, end.s);
            for (const Figure& f : end.data_files) fig.all.push_back({at + f.name, f.value, f.decimal});
        } else if (st.kind == Step::Kind::save) {
            at = "calc" + std::to_string(calculation) + ".save" + std::to_string(++saves) + ".";
            fig.f32(at + "F", end.s.F);
            fig.f32(at + "Fsave", end.s.Fsave);
            record_figure(fig, at, end.s);
        } else if (st.kind == Step::Kind::afresh) {
            at = "calc" + std::to_string(calculation) + ".choice" + st.answers.front() + ".";
        } else {
            at = "end.";
        }
        fig.text(at + "screen", segment(begin.console, end.console));
        fig.text(at + "commands", joined(platform.commands, begin.commands, end.commands));
        fig.text(at + "report", platform.report.substr(begin.report, end.report - begin.report));
    }

    fig.i32("end.exit_status", status);
    fig.i32("end.answers_left", static_cast<long long>(answers.left()));
    fig.text("end.error_output", err.str());
    fig.text("end.report_file", platform.report);
    return fig.all;
}

std::string typed_answers(const MenuSession& session) {
    std::string all;
    for (const Step& st : session.steps) {
        if (!all.empty()) all += " | ";
        for (std::size_t a = 0; a < st.answers.size(); ++a) all += (a == 0 ? "" : " ") + st.answers[a];
    }
    return all;
}

FigurePlace place_of(const std::string& figure_name) {
    const std::size_t dot = figure_name.find('.');
    const std::string head = figure_name.substr(0, dot);
    std::string rest = dot == std::string::npos ? "" : figure_name.substr(dot + 1);
    if (head.rfind("calc", 0) != 0) return {head, rest};
    std::string step = "calculation " + head.substr(4);
    const std::size_t next = rest.find('.');
    const std::string part = rest.substr(0, next);
    for (const char* kind : {"save", "choice"}) {
        const std::size_t n = std::strlen(kind);
        if (next != std::string::npos && part.size() > n && part.rfind(kind, 0) == 0 &&
            part.find_first_not_of("0123456789", n) == std::string::npos) {
            step += ", " + std::string(kind) + " " + part.substr(n);
            rest = rest.substr(next + 1);
            break;
        }
    }
    return {step, rest};
}

}  // namespace menu
