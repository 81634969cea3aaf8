#pragma once
// Reading the program's own output back: the results screens of a console
// transcript (UTF-8, LF), the reports of "rezultat.txt" and the lines of the data
// files. The soak harness and the fuzz targets check these from outside the
// program, by the texts a user sees.

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/texts.h"

namespace transcript {

// One number of a fixed-point field, as printed.
struct Field {
    std::string text;     // the field without its padding
    double value = 0.0;   // what it reads as; NaN for "NaN", +-inf for "Infinity"
    bool finite = false;  // a number with 3 decimals (not asterisks, NaN or Infinity)
};

inline Field read_field(std::string_view raw) {
    Field f;
    const std::size_t first = raw.find_first_not_of(' ');
    f.text = first == std::string_view::npos ? std::string() : std::string(raw.substr(first));
    if (f.text == "NaN") {
        f.value = std::nan("");
    } else if (f.text == "Infinity") {
        f.value = HUGE_VAL;
    } else if (f.text == "-Infinity") {
        f.value = -HUGE_VAL;
    } else if (!f.text.empty() && f.text.find_first_not_of("*") == std::string::npos) {
        f.value = std::nan("");  // too wide for its field
    } else {
        char* end = nullptr;
        f.value = std::strtod(f.text.c_str(), &end);
        f.finite = end != nullptr && *end == '\0' && !f.text.empty() && std::isfinite(f.value) &&
                   f.text.size() >= 5 && f.text[f.text.size() - 4] == '.';
    }
    return f;
}

// The lines of a text, split at LF (the last piece is kept even when empty).
inline std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The values of one labelled line: every field follows a "= " of a label and is 10
// characters wide. Empty when the line does not have that shape.
inline std::vector<Field> line_fields(std::string_view line, std::size_t expected) {
    std::vector<Field> fields;
    std::size_t at = 0;
    while (fields.size() < expected) {
        const std::size_t eq = line.find("= ", at);
        if (eq == std::string_view::npos || eq + 2 + 10 > line.size()) return {};
        fields.push_back(read_field(line.substr(eq + 2, 10)));
        at = eq + 2 + 10;
    }
    if (at != line.size()) return {};
    return fields;
}

// The input block and the result block of one results screen or report.
struct Block {
    int method = 0;                 // 1 when it shows Qn1 and Qn2, 2 when one Qn
    Field F, Qn1, Qn2, Q01, Q02, Rvh, Rvyh, P;  // Qn2 == Qn1 in method 2
    std::vector<Field> results;     // the 28 values of the result block, row by row
    std::vector<std::string> all;   // every printed number in order, for comparisons
    std::string error;              // why the block could not be read, when it could not
};

// A plain line's text: one blank, then the text (built by appending: GCC 12 warns
// falsely on " " + std::string).
inline std::string plain(std::string_view text) {
    std::string line(1, ' ');
    line += text;
    return line;
}

inline bool starts_with(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Reads a block whose heading " Исходные данные:" is lines[i]. `screen` selects the
// screen's labels (the report's P label and result labels differ).
inline Block read_block(const std::vector<std::string_view>& lines, std::size_t i, bool screen) {
    Block b;
    auto fail = [&](const std::string& why) {
        b.error = why + " at line " + std::to_string(i);
        return b;
    };
    auto labelled = [&](std::size_t k, T label, Field& out) {
        if (k >= lines.size() || !starts_with(lines[k], utf8(label))) return false;
        const auto fields = line_fields(lines[k], 1);
        if (fields.size() != 1 || lines[k].size() != utf8(label).size() + 10) return false;
        out = fields[0];
        b.all.push_back(out.text);
        return true;
    };
    std::size_t k = i + 1;
    if (k >= lines.size() || lines[k] != transcript::plain(std::string(35, '-'))) return fail("no rule of 35");
    ++k;
    if (!labelled(k++, T::lbl_F, b.F)) return fail("no F line");
    if (k < lines.size() && starts_with(lines[k], utf8(T::lbl_Qn1))) {
        b.method = 1;
        if (!labelled(k++, T::lbl_Qn1, b.Qn1)) return fail("bad Qn1 line");
        if (!labelled(k++, T::lbl_Qn2, b.Qn2)) return fail("no Qn2 line");
    } else {
        b.method = 2;
        if (!labelled(k++, T::lbl_Qn, b.Qn1)) return fail("no Qn line");
        b.Qn2 = b.Qn1;
    }
    if (!labelled(k++, T::lbl_Q01, b.Q01)) return fail("no Q01 line");
    if (!labelled(k++, T::lbl_Q02, b.Q02)) return fail("no Q02 line");
    if (!labelled(k++, T::lbl_Rvh, b.Rvh)) return fail("no Rvh line");
    if (!labelled(k++, T::lbl_Rvyh, b.Rvyh)) return fail("no Rvyh line");
    if (!labelled(k++, screen ? T::lbl_Pvh : T::rep_Pvh, b.P)) return fail("no P line");
    if (k >= lines.size() || !lines[k].empty()) return fail("no empty line after inputs");
    ++k;
    if (k >= lines.size() || lines[k] != transcript::plain(utf8(T::results_heading)))
        return fail("no results heading");
    ++k;
    // the rule under the heading: 75 on the screen, 73 in the report of this build
    if (k >= lines.size() || lines[k] != transcript::plain(std::string(screen ? 75 : 73, '-')))
        return fail("no rule under the results heading");
    ++k;
    for (int row = 0; row < 14; ++row, ++k) {
        if (k >= lines.size()) return fail("result block cut short");
        const auto fields = line_fields(lines[k], 2);
        if (fields.size() != 2) return fail("bad result line " + std::to_string(row + 1));
        for (const Field& f : fields) {
            b.results.push_back(f);
            b.all.push_back(f.text);
        }
    }
    if (k >= lines.size() || !lines[k].empty()) return fail("no empty line after results");
    ++k;
    const std::string method_line =
        transcript::plain(utf8(b.method == 1 ? T::method_line_1 : T::method_line_2));
    if (k >= lines.size() || lines[k] != method_line) return fail("wrong method line");
    return b;
}

// Every results screen of a console transcript, in order.
inline std::vector<Block> results_screens(std::string_view out) {
    std::vector<Block> blocks;
    const auto lines = split_lines(out);
    const std::string heading = transcript::plain(utf8(T::inputs_heading));
    // The heading is a line of its own, or follows the prompt that the last answer
    // was typed at (the answer's line end is not part of the output).
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() >= heading.size() && lines[i].substr(lines[i].size() - heading.size()) == heading)
            blocks.push_back(read_block(lines, i, true));
    return blocks;
}

// Printed value v within [lo, hi] (bounds with at most 3 decimals, so the rounded
// value of an accepted input never lies outside them).
inline bool in_bounds(const Field& f, double lo, double hi) {
    return f.finite && f.value >= lo - 1e-9 && f.value <= hi + 1e-9;
}

// The typed inputs that a results screen or report shows must lie in their ranges;
// returns why not, or an empty string.
inline std::string check_inputs(const Block& b) {
    if (!b.error.empty()) return b.error;
    std::string why;
    auto need = [&](bool ok, const char* what, const Field& f) {
        if (!ok) why += std::string(what) + " = '" + f.text + "'; ";
    };
    need(in_bounds(b.F, 0.1, 150.0), "F", b.F);
    const double qnmin = b.method == 1 ? 1.11 : 4.99;
    need(in_bounds(b.Qn1, qnmin, 50.0), "Qn1", b.Qn1);
    need(in_bounds(b.Qn2, qnmin, 50.0), "Qn2", b.Qn2);
    need(in_bounds(b.Q01, 15.0, 1001.0), "Q01", b.Q01);
    need(in_bounds(b.Q02, 15.0, 1001.0), "Q02", b.Q02);
    // A loaded quality factor never exceeds 0.95 times its unloaded one (nor 1/1.1
    // at the first input); 0.001 covers the rounding of both printed values.
    if (b.Qn1.finite && b.Q01.finite) need(b.Qn1.value <= 0.95 * b.Q01.value + 0.001, "Qn1>0.95Q01", b.Qn1);
    if (b.Qn2.finite && b.Q02.finite) need(b.Qn2.value <= 0.95 * b.Q02.value + 0.001, "Qn2>0.95Q02", b.Qn2);
    need(in_bounds(b.Rvh, 0.1, 100000.0), "Rvh", b.Rvh);
    need(in_bounds(b.Rvyh, 0.1, 100000.0), "Rvyh", b.Rvyh);
    need(b.P.finite && b.P.value > 0.0, "P", b.P);
    // Rsr, the first value of the last result row, between half the smaller and twice
    // the larger resistance.
    if (b.results.size() == 28 && b.Rvh.finite && b.Rvyh.finite) {
        const Field& rsr = b.results[26];
        const double lo = std::fmin(b.Rvh.value, b.Rvyh.value) / 2.0;
        const double hi = 2.0 * std::fmax(b.Rvh.value, b.Rvyh.value);
        need(rsr.finite && rsr.value >= lo * (1 - 1e-5) - 0.001 && rsr.value <= hi * (1 + 1e-5) + 0.001,
             "Rsr", rsr);
    }
    return why;
}

// Names of the result values that are NaN or infinite (asterisks are a value too
// wide, not a fault).
inline std::string nonfinite_results(const Block& b) {
    static const char* const names[28] = {
        "C1", "IC1", "C2", "IC2", "C3", "IC3", "L1", "IL1", "L2", "IL2",
        "polosa1db", "Uvh", "kpd", "Uvyh", "QC1", "Pvyh", "QC2", "loss L1", "QC3", "loss L2",
        "QL1", "KF_U", "QL2", "KF_I", "S11", "S22", "Rsr", "polosa01"};
    std::string out;
    for (std::size_t k = 0; k < b.results.size() && k < 28; ++k) {
        const std::string& t = b.results[k].text;
        if (t == "NaN" || t == "Infinity" || t == "-Infinity") out += std::string(names[k]) + "=" + t + " ";
    }
    return out;
}

// The reports of a "rezultat.txt" of the Linux build, in order. Sets `error` and
// stops at the first line that is not part of a complete report.
inline std::vector<Block> reports(std::string_view file, std::string& error,
                                  std::string_view date = "20240229") {
    std::vector<Block> out;
    error.clear();
    if (file.empty()) return out;
    if (file.back() != '\n') {
        error = "file does not end with a line end";
        return out;
    }
    auto lines = split_lines(file);
    lines.pop_back();  // the empty piece after the last line end
    const std::string date_line = transcript::plain(utf8(T::rep_date)) + std::string(date) + std::string(17, ' ');
    const std::string closing = transcript::plain(std::string(73, '='));
    std::size_t i = 0;
    while (i < lines.size()) {
        if (!lines[i].empty() || i + 3 >= lines.size() || lines[i + 1] != date_line ||
            !lines[i + 2].empty() || lines[i + 3] != transcript::plain(utf8(T::inputs_heading))) {
            error = "report " + std::to_string(out.size() + 1) + " does not begin as a report";
            return out;
        }
        Block b = read_block(lines, i + 3, false);
        if (!b.error.empty()) {
            error = "report " + std::to_string(out.size() + 1) + ": " + b.error;
            return out;
        }
        const std::size_t length = b.method == 1 ? 34 : 33;
        if (i + length > lines.size() || lines[i + length - 2] != closing || !lines[i + length - 1].empty() ||
            lines[i + 3 + 11 + (b.method == 1 ? 1 : 0)] != transcript::plain(std::string(73, '-'))) {
            error = "report " + std::to_string(out.size() + 1) + " does not end as a report";
            return out;
        }
        out.push_back(std::move(b));
        i += length;
    }
    return out;
}

// A data-file line: one blank, then `count` numbers of 16 columns, one blank between
// them. Returns the numbers, or nothing when the line does not have that shape.
inline bool data_line(std::string_view line, std::size_t count, std::vector<double>& values) {
    values.clear();
    if (line.size() != 1 + 16 * count + (count - 1) || line[0] != ' ') return false;
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0 && line[k * 17] != ' ') return false;
        const std::string field(line.substr(1 + k * 17, 16));
        const std::size_t first = field.find_first_not_of(' ');
        if (first == std::string::npos) return false;
        const std::string number = field.substr(first, field.find_last_not_of(' ') - first + 1);
        char* end = nullptr;
        const double v = std::strtod(number.c_str(), &end);
        if (end == nullptr || *end != '\0') return false;
        values.push_back(v);
    }
    return true;
}

}  // namespace transcript
