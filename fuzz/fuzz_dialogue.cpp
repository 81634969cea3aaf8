// Fuzz target of the whole dialogue: arbitrary bytes as standard input to the main
// program in-process, its console into strings, its files in a temporary folder,
// commands and pauses doing nothing.
//
// Checks, besides the sanitizers:
// - the program returns when its input ends: status 3 with the one-line message on
//   standard error, or 0 after the exit choice with "73!" as its last line (files
//   and memory never fail here, so 1 and 2 are faults);
// - every results screen shows inputs within their ranges, finite, after rounding
//   to 3 decimals (F, Qn1/Qn2 or Qn, Q01, Q02, R вх., R вых., and Rsr), and none of
//   them NaN or Infinity;
// - one results screen per plot and per save; one complete report in
//   "rezultat.txt" per save, each equal to the screen shown before it;
// - after a plot, "data2" and "data3" have equal numbers of well-formed lines.
// A session is cut off after a few calculations to keep every input cheap.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/console.h"
#include "app/deliverable.h"
#include "app/fatal.h"
#include "app/parvelo.h"
#include "app/texts.h"
#include "soak/quiet_platform.h"
#include "soak/soak_driver.h"
#include "soak/transcript.h"

namespace {

constexpr long plots_per_input = 3;

[[noreturn]] void fault(const std::string& what, const std::string& out) {
    std::fprintf(stderr, "FAULT: %s\n--- transcript tail ---\n%s\n", what.c_str(),
                 out.substr(out.size() > 3000 ? out.size() - 3000 : 0).c_str());
    std::abort();
}

// The folder of the files: a fresh temporary one for the whole fuzzing run. The
// process keeps its working directory, where libFuzzer reads its corpus and writes
// its findings.
const std::string& folder() {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "parvelo-fuzz-XXXXXX").string();
        if (mkdtemp(d.data()) == nullptr) {
            std::perror("temporary folder");
            std::abort();
        }
        return d;
    }();
    return dir;
}

std::string in_folder(const char* name) { return folder() + "/" + name; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* name : {"data1", "data2", "data3", "rezultat.txt"}) std::remove(in_folder(name).c_str());

    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    soak::StringSink sink;
    std::ostream out(&sink);
    std::ostringstream err;
    Console console(in, out, err, parvelo_linux);
    QuietPlatform platform(plots_per_input, "20240229", folder());
    int status = -1;
    bool cut_off = false;
    try {
        status = run_parvelo(console, platform);
    } catch (const SessionBudgetExhausted&) {
        cut_off = true;
    }
    console.flush();
    const std::string& transcript = sink.text;

    if (!cut_off) {
        if (status == 0) {
            if (!soak::ends_with(transcript, "\n 73!\n")) fault("status 0 without 73! at the end", transcript);
            if (!err.str().empty()) fault("standard error after the exit choice: " + err.str(), transcript);
        } else if (status == exit_input_ended) {
            if (err.str() != std::string(utf8(T::input_ended)) + "\n")
                fault("status 3 with standard error '" + err.str() + "'", transcript);
        } else {
            fault("exit status " + std::to_string(status) + ", standard error '" + err.str() + "'", transcript);
        }
    }

    const auto screens = transcript::results_screens(transcript);
    for (const auto& b : screens) {
        const std::string why = transcript::check_inputs(b);
        if (!why.empty()) fault("results screen: " + why, transcript);
    }
    // The current values that the menu shows before a new frequency or new loaded
    // quality factors: those of the last calculation, realisable or not.
    {
        const auto lines = transcript::split_lines(transcript);
        const std::pair<T, std::pair<double, double>> current[] = {
            {T::current_F, {0.1, 150.0}}, {T::current_Qn1, {1.11, 50.0}},
            {T::current_Qn2, {1.11, 50.0}}, {T::current_Qn, {4.99, 50.0}}};
        for (std::string_view line : lines) {
            for (const auto& [label, bounds] : current) {
                const std::string_view text = utf8(label);
                const std::size_t at = line.find(text);
                if (at == std::string_view::npos) continue;
                const transcript::Field f = transcript::read_field(line.substr(at + text.size()));
                if (!transcript::in_bounds(f, bounds.first, bounds.second))
                    fault("menu shows the current value '" + f.text + "' out of range", transcript);
            }
        }
    }

    const long saves = static_cast<long>(soak::count_of(transcript, utf8(T::saved)));
    const long shown = platform.plots - (cut_off ? 1 : 0) + saves;
    if (static_cast<long>(screens.size()) != shown)
        fault(std::to_string(screens.size()) + " results screens for " + std::to_string(platform.plots) +
                  " plots and " + std::to_string(saves) + " saves",
              transcript);

    std::string error;
    const std::string report_file = soak::read_file(in_folder("rezultat.txt").c_str());
    const auto reports = transcript::reports(report_file, error);
    if (!error.empty()) fault("rezultat.txt: " + error, transcript);
    if (static_cast<long>(reports.size()) != saves)
        fault(std::to_string(reports.size()) + " reports for " + std::to_string(saves) + " saves", transcript);
    // Each report equals the screen shown just before its save message.
    std::size_t r = 0;
    for (std::size_t at = transcript.find(utf8(T::saved)); at != std::string::npos;
         at = transcript.find(utf8(T::saved), at + 1), ++r) {
        const auto before = transcript::results_screens(std::string_view(transcript).substr(0, at));
        if (before.empty() || before.back().all != reports[r].all) fault("report " + std::to_string(r + 1) + " differs from its screen", transcript);
    }

    if (platform.plots > 0) {
        const std::string d1 = soak::read_file(in_folder("data1").c_str());
        const std::string d2 = soak::read_file(in_folder("data2").c_str());
        const std::string d3 = soak::read_file(in_folder("data3").c_str());
        const auto l1 = transcript::split_lines(d1);
        const auto l2 = transcript::split_lines(d2);
        const auto l3 = transcript::split_lines(d3);
        if (l2.size() != l3.size() || l1.size() < 41 || l2.size() < 48)
            fault("data files of " + std::to_string(l1.size() - 1) + "/" + std::to_string(l2.size() - 1) + "/" +
                      std::to_string(l3.size() - 1) + " lines",
                  transcript);
        std::vector<double> v;
        for (std::size_t i = 0; i + 1 < l1.size(); ++i)
            if (!transcript::data_line(l1[i], 2, v)) fault("data1 line malformed: " + std::string(l1[i]), transcript);
        for (std::size_t i = 0; i + 1 < l2.size(); ++i)
            if (!transcript::data_line(l2[i], 3, v) || !transcript::data_line(l3[i], 3, v) ||
                l2[i].substr(0, 17) != l3[i].substr(0, 17))
                fault("data2/data3 line malformed or frequencies differ", transcript);
    }
    return 0;
}
