#pragma once
// Every figure of one menu session: the real main loop run in-process on the typed
// answers, with the values of the session looked at while the plotting command runs
// (F in Hz, elements in farads and henries) and at the end of every step (F as the
// step leaves it), and digests of the screen, the data files and the report.
//
// Figures are named by step: "calc<k>.<figure>" for the k-th calculation of the
// session, "calc<k>.save<j>.<figure>" for the j-th save after it,
// "calc<k>.choice<n>.<figure>" for a choice that starts afresh after it, and
// "start.<figure>" and "end.<figure>" for the screen before the first answer and the
// exit.

#include <string>
#include <vector>

#include "golden/figure_record.h"
#include "menu/sessions.h"

namespace menu {

// The figures of one session, in a fixed order.
std::vector<golden::Figure> figures_of(const MenuSession& session);

// The answers of a session as typed, one line each (for the head of the table).
std::string typed_answers(const MenuSession& session);

// Which part of a figure name says where in the session it belongs, in words:
// "calculation 3, save 1" for "calc3.save1.report", with the figure "report".
struct FigurePlace {
    std::string step;
    std::string figure;
};
FigurePlace place_of(const std::string& figure_name);

}  // namespace menu
