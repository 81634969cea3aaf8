#pragma once
// The facts in which the four deliverables differ, one value per deliverable.
// Everything else in the program is the same in every build.

#include <string_view>

enum class ConsoleEncoding { utf8, cp866, cp1251 };

struct Deliverable {
    std::string_view name;              // "parvelo", "parvelo-cp866", ...
    ConsoleEncoding console_encoding;   // bytes of the console texts
    std::string_view line_end;          // console, data files and report
    std::string_view clear_command;     // run through the command interpreter
    int report_rule_length;             // the report's two long rules
    std::string_view report_kpd_label;  // the report's efficiency label (UTF-8)
};

extern const Deliverable parvelo_linux;     // UTF-8, LF, "clear"
extern const Deliverable parvelo_cp866;     // Windows, CP866 console
extern const Deliverable parvelo_win1251;   // Windows, CP1251 console
extern const Deliverable parvelo_utf8;      // Windows, UTF-8 console
