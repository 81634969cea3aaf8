// The four deliverables: the one value of each build, read everywhere else.
// The values are constant-initialised, so they are complete before any code runs.

#include "app/deliverable.h"

namespace {

// The report's two long rules and its efficiency label (the same bytes as the
// catalogue's rep_kpd_one_tab and rep_kpd_two_tabs).
constexpr int linux_rule_length = 73;
constexpr int windows_rule_length = 75;
constexpr std::string_view kpd_one_tab = " КПД контура, %\t= ";
constexpr std::string_view kpd_two_tabs = " КПД контура, %\t\t= ";

}  // namespace

constinit const Deliverable parvelo_linux = {
    "parvelo", ConsoleEncoding::utf8, "\n", "clear", linux_rule_length, kpd_one_tab,
};

constinit const Deliverable parvelo_cp866 = {
    "parvelo-cp866", ConsoleEncoding::cp866, "\r\n", "cls", windows_rule_length, kpd_two_tabs,
};

constinit const Deliverable parvelo_win1251 = {
    "parvelo-win1251", ConsoleEncoding::cp1251, "\r\n", "cls", windows_rule_length, kpd_two_tabs,
};

constinit const Deliverable parvelo_utf8 = {
    "parvelo-utf8", ConsoleEncoding::utf8, "\r\n", "cls", windows_rule_length, kpd_two_tabs,
};
