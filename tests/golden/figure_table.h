#pragma once
// The golden tables as files: one line per figure, "<case> <figure> <value>", then
// "  # <decimal>" for a 32-bit float; lines that begin with # and empty lines are
// passed over. The writers of the tables and their tests share this form.

#include <cstddef>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "golden/figure_record.h"

namespace golden {

// One line of a table.
inline std::string table_line(const std::string& key, const Figure& f) {
    std::string line = key + " " + f.name + " " + f.value;
    if (!f.decimal.empty()) line += "  # " + f.decimal;
    return line;
}

struct ExpectedFigure {
    std::string value;
    std::string decimal;
};

// case (a design, a session) -> figure -> its expected value
using FigureTable = std::map<std::string, std::map<std::string, ExpectedFigure>>;

// A value for a failure message: the value, with the decimal beside an f32.
inline std::string shown(const std::string& value, const std::string& decimal) {
    return decimal.empty() ? value : value + " (" + decimal + ")";
}

namespace detail {

inline std::string trimmed(const std::string& s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    const std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

}  // namespace detail

// The table of the file at `path`. What is wrong with the file itself (missing, a
// line that is no figure, a figure listed twice) is added to `faults`.
inline FigureTable read_figure_table(const std::string& path, std::vector<std::string>& faults) {
    FigureTable table;
    std::ifstream file(path);
    if (!file) {
        faults.push_back("the golden table " + path + " is missing");
        return table;
    }
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        std::string decimal;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            decimal = detail::trimmed(line.substr(hash + 1));
            line = line.substr(0, hash);
        }
        line = detail::trimmed(line);
        if (line.empty()) continue;
        const std::size_t a = line.find(' ');
        const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        const std::string place = path + ":" + std::to_string(number) + ": ";
        if (b == std::string::npos) {
            faults.push_back(place + "not a figure line");
            continue;
        }
        const std::string key = line.substr(0, a);
        const std::string figure = line.substr(a + 1, b - a - 1);
        const ExpectedFigure expected{detail::trimmed(line.substr(b + 1)), decimal};
        if (!table[key].emplace(figure, expected).second)
            faults.push_back(place + key + " " + figure + " is listed twice");
    }
    if (table.empty()) faults.push_back("the golden table " + path + " lists no figure");
    return table;
}

}  // namespace golden
