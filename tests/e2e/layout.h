#pragma once
// Reading the program's output as a user reads it: the results screen and the
// report line by line against their labels, the fixed-point fields of width 10,
// and the free-format lines of the data files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "screens.h"
#include "session.h"

namespace e2e {

// A fixed-point field of `width` columns with 3 decimals: right-justified digits
// with a 0 before the point below 1, asterisks when too wide, Infinity or NaN.
inline bool fixed_field(const std::string& f, std::size_t width) {
    if (f.size() != width) return false;
    static const std::regex number(R"( *-?[0-9]+\.[0-9]{3})");
    static const std::regex non_finite(R"( *(-?Infinity|NaN))");
    if (f == std::string(width, '*')) return true;
    return std::regex_match(f, number) || std::regex_match(f, non_finite);
}

// One results screen or one report, read from `lines` starting at `at`. The fields
// are gathered in reading order; `by_label` maps each label to its field.
struct Figures {
    std::vector<std::string> fields;
    std::map<std::string, std::string> by_label;
    std::size_t end = 0;  // the line after the block
};

namespace detail {

inline ::testing::AssertionResult labelled(const std::vector<std::string>& lines, std::size_t n,
                                           const std::string& label, Figures& figures) {
    if (n >= lines.size()) return ::testing::AssertionFailure() << "no line " << n + 1 << " for " << visible(label);
    const std::string& line = lines[n];
    if (line.rfind(label, 0) != 0 || !fixed_field(line.substr(label.size()), 10))
        return ::testing::AssertionFailure() << "line " << n + 1 << " " << visible(line) << " is not "
                                             << visible(label) << " with a field of 10";
    figures.fields.push_back(line.substr(label.size()));
    figures.by_label[label] = line.substr(label.size());
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult two_column(const std::vector<std::string>& lines, std::size_t n,
                                             const std::pair<std::string, std::string>& labels,
                                             Figures& figures) {
    if (n >= lines.size()) return ::testing::AssertionFailure() << "no line " << n + 1;
    const std::string& line = lines[n];
    const std::string& left = labels.first;
    const std::string& right = labels.second;
    const std::size_t size = left.size() + 10 + 5 + right.size() + 10;
    if (line.size() != size || line.rfind(left, 0) != 0 || line.compare(left.size() + 10, 5, "     ") != 0 ||
        line.compare(left.size() + 15, right.size(), right) != 0 ||
        !fixed_field(line.substr(left.size(), 10), 10) || !fixed_field(line.substr(size - 10), 10))
        return ::testing::AssertionFailure() << "line " << n + 1 << " " << visible(line) << " is not "
                                             << visible(left) << " field, 5 blanks, " << visible(right) << " field";
    figures.fields.push_back(line.substr(left.size(), 10));
    figures.fields.push_back(line.substr(size - 10));
    figures.by_label[left] = line.substr(left.size(), 10);
    figures.by_label[right] = line.substr(size - 10);
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult exact(const std::vector<std::string>& lines, std::size_t n,
                                        const std::string& want) {
    if (n >= lines.size()) return ::testing::AssertionFailure() << "no line " << n + 1 << " for " << visible(want);
    if (lines[n] != want)
        return ::testing::AssertionFailure() << "line " << n + 1 << " is " << visible(lines[n]) << ", expected "
                                             << visible(want);
    return ::testing::AssertionSuccess();
}

}  // namespace detail

#define E2E_STEP(check)                   \
    do {                                  \
        ::testing::AssertionResult r_ = (check); \
        if (!r_) return r_;               \
    } while (false)

// A line that ends in the plain line " Исходные данные:" (after a prompt, or alone).
inline bool ends_with_heading(const std::string& line) {
    const std::string heading = " " + screen::inputs_heading;
    return line.size() >= heading.size() && line.compare(line.size() - heading.size(), heading.size(), heading) == 0;
}

// The lines of standard output where a results screen begins.
inline std::vector<std::size_t> results_screens(const std::vector<std::string>& lines) {
    std::vector<std::size_t> at;
    for (std::size_t n = 0; n < lines.size(); ++n)
        if (ends_with_heading(lines[n])) at.push_back(n);
    return at;
}

// The results screen beginning at line `at` (its " Исходные данные:" line):
// 29 lines in method 1, 28 in method 2.
inline ::testing::AssertionResult read_results_screen(const std::vector<std::string>& lines, std::size_t at,
                                                      int metod, Figures& figures) {
    namespace sc = screen;
    std::size_t n = at;
    // the heading follows the answered prompt on its line, since the answer typed is
    // not part of the transcript
    if (n >= lines.size() || !ends_with_heading(lines[n]))
        return ::testing::AssertionFailure() << "line " << n + 1 << " does not end in the heading";
    ++n;
    E2E_STEP(detail::exact(lines, n++, " " + std::string(35, '-')));
    for (const std::string& label : sc::screen_input_labels(metod)) E2E_STEP(detail::labelled(lines, n++, label, figures));
    E2E_STEP(detail::exact(lines, n++, ""));
    E2E_STEP(detail::exact(lines, n++, " " + sc::results_heading));
    E2E_STEP(detail::exact(lines, n++, " " + std::string(75, '-')));
    for (const auto& labels : sc::screen_result_labels) E2E_STEP(detail::two_column(lines, n++, labels, figures));
    E2E_STEP(detail::exact(lines, n++, ""));
    E2E_STEP(detail::exact(lines, n++, " " + (metod == 1 ? sc::method_1_line : sc::method_2_line)));
    figures.end = n;
    return ::testing::AssertionSuccess();
}

// One report of rezultat.txt beginning at line `at` (its empty first line): 34
// lines in method 1, 33 in method 2. `date` is the expected CCYYMMDD.
inline ::testing::AssertionResult read_report(const std::vector<std::string>& lines, std::size_t at, int metod,
                                              const std::string& date, Figures& figures) {
    namespace sc = screen;
    std::size_t n = at;
    E2E_STEP(detail::exact(lines, n++, ""));
    E2E_STEP(detail::exact(lines, n++, " " + sc::report_date + date + std::string(17, ' ')));
    E2E_STEP(detail::exact(lines, n++, ""));
    E2E_STEP(detail::exact(lines, n++, " " + sc::inputs_heading));
    E2E_STEP(detail::exact(lines, n++, " " + std::string(35, '-')));
    for (const std::string& label : sc::report_input_labels(metod)) E2E_STEP(detail::labelled(lines, n++, label, figures));
    E2E_STEP(detail::exact(lines, n++, ""));
    E2E_STEP(detail::exact(lines, n++, " " + sc::results_heading));
    E2E_STEP(detail::exact(lines, n++, " " + std::string(73, '-')));
    for (const auto& labels : sc::report_result_labels) E2E_STEP(detail::two_column(lines, n++, labels, figures));
    E2E_STEP(detail::exact(lines, n++, ""));
    E2E_STEP(detail::exact(lines, n++, " " + (metod == 1 ? sc::method_1_line : sc::method_2_line)));
    E2E_STEP(detail::exact(lines, n++, " " + std::string(73, '=')));
    E2E_STEP(detail::exact(lines, n++, ""));
    figures.end = n;
    return ::testing::AssertionSuccess();
}


// One number of a free-format line: 16 columns with 9 significant digits, fixed
// (12 columns and 4 blanks) for zero and for magnitudes from the 32-bit 0.1 up to
// below 1e9, exponent form otherwise.
inline ::testing::AssertionResult free_format_number(const std::string& field, float& value) {
    static const std::regex below_one(R"( *-?0\.[0-9]{9})");
    static const std::regex fixed(R"( *-?[0-9]+\.[0-9]*)");
    static const std::regex exponent(R"( *-?[0-9]\.[0-9]{8}E[+-][0-9]{2})");
    static const std::regex non_finite(R"( *(-?Infinity|NaN))");
    if (field.size() != 16) return ::testing::AssertionFailure() << "field " << visible(field) << " is not 16 columns";
    if (std::regex_match(field, non_finite)) {
        value = std::strtof(field.c_str(), nullptr);
        return ::testing::AssertionSuccess();
    }
    const std::string head = field.substr(0, 12);
    bool fixed_form = false;
    if (field.compare(12, 4, "    ") == 0 && (std::regex_match(head, below_one) || std::regex_match(head, fixed))) {
        fixed_form = true;
        std::size_t digits = 0;
        bool leading = true;
        for (char c : head) {
            if (c < '0' || c > '9') continue;
            if (leading && c == '0') continue;
            leading = false;
            ++digits;
        }
        const bool zero = head.find_first_not_of(" -0.") == std::string::npos;
        if (zero) {
            if (head.find("0.00000000") == std::string::npos)
                return ::testing::AssertionFailure() << "zero written as " << visible(field);
        } else if (std::regex_match(head, below_one)) {
            // 0. and 9 decimals
        } else if (digits != 9) {
            return ::testing::AssertionFailure() << visible(field) << " has not 9 significant digits";
        }
    } else if (!std::regex_match(field, exponent)) {
        return ::testing::AssertionFailure() << visible(field) << " is neither fixed nor exponent form";
    }
    value = std::strtof(field.c_str(), nullptr);
    const float magnitude = std::fabs(value);
    const bool fixed_range = value == 0.0f || (magnitude >= 0.1f && magnitude < 1e9f);
    if (fixed_form != fixed_range)
        return ::testing::AssertionFailure() << visible(field) << " takes the wrong form for its magnitude";
    return ::testing::AssertionSuccess();
}

// A data file: `count` lines of `numbers` free-format numbers each, the first
// number (the frequency in MHz) rising from line to line.
inline ::testing::AssertionResult data_file(const std::string& text, std::size_t count, std::size_t numbers) {
    if (text.empty() || text.back() != '\n') return ::testing::AssertionFailure() << "does not end with a line end";
    const std::vector<std::string> lines = split_lines(text);
    if (lines.size() != count) return ::testing::AssertionFailure() << lines.size() << " lines, expected " << count;
    float previous = -1.0f;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.size() != 17 * numbers)
            return ::testing::AssertionFailure() << "line " << n + 1 << " " << visible(line) << " is "
                                                 << line.size() << " characters";
        for (std::size_t k = 0; k < numbers; ++k) {
            if (line[17 * k] != ' ')
                return ::testing::AssertionFailure() << "line " << n + 1 << ": no blank before number " << k + 1;
            float value = 0.0f;
            ::testing::AssertionResult ok = free_format_number(line.substr(17 * k + 1, 16), value);
            if (!ok) return ::testing::AssertionFailure() << "line " << n + 1 << ": " << ok.message();
            if (k == 0) {
                if (!(value > previous))
                    return ::testing::AssertionFailure() << "line " << n + 1 << ": frequency does not rise";
                previous = value;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
