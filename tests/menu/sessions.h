#pragma once
// The golden sessions through the after-calculation menu: each is a whole run of the
// program, typed answer by answer, that takes one path through the menu with a save
// (choice 3) between its calculations, then a new calculation (choice 4) and the exit.
//
// Every frequency typed here, at the input and at choice 1, comes back changed from
// its round trip through hertz: with m the typed value in MHz, h1 = m * 1000000 and
// m2 = h1 * 1e-6 (each a 32-bit product), m2 differs from m and m2 * 1000000 from h1.
// After a realisable calculation F holds m2 and Fsave holds m, so a menu choice that
// starts from the wrong one of the two calculates at another frequency in Hz. Most of
// them also show differently with three decimals (3.5215 is typed, 3.522 shown for
// Fsave, 3.521 for F), so that the screen tells the two apart as well.

#include <string>
#include <vector>

namespace menu {

// The answers of a new calculation from the method menu to the input power, as typed.
// Method 2 types its one loaded quality factor as Qn1; Rsr is typed by rule 3 only.
struct Design {
    int metod;      // 1 Shulgin's formulas, 2 lumped-selectivity filter
    int rsr_rule;   // method 1: 1 geometric mean, 2 equal to the load, 3 typed
    const char* F;  // MHz
    const char* Qn1;
    const char* Qn2;
    const char* Q01;
    const char* Q02;
    const char* Rvh;
    const char* Rvyh;
    const char* Rsr;
    const char* Pvh;
};

// One step of a session and the answers it types.
struct Step {
    enum class Kind {
        design,         // the answers of a Design: a calculation
        new_frequency,  // choice 1 after a realisable calculation, then the new F: a calculation
        new_qn,         // choice 2, then the new loaded quality factors: a calculation
        save,           // choice 3 after a realisable calculation: the report, the results again
        afresh,         // choice 1 or 3 after a failed calculation, or choice 4: the method menu
        exit,           // choice 5
    };
    Kind kind;
    std::vector<std::string> answers;
    std::string typed_frequency;   // design and new_frequency: the F typed, as typed

    // Whether the step ends in a calculation.
    bool calculates() const {
        return kind == Kind::design || kind == Kind::new_frequency || kind == Kind::new_qn;
    }
};

struct MenuSession {
    std::string name;
    std::string path;   // the menu path in words, for the head of the table
    std::vector<Step> steps;
};

inline Step design(const Design& d) {
    Step s{Step::Kind::design, {std::to_string(d.metod)}, d.F};
    if (d.metod == 1) s.answers.push_back(std::to_string(d.rsr_rule));
    s.answers.push_back(d.F);
    s.answers.push_back(d.Qn1);
    if (d.metod == 1) s.answers.push_back(d.Qn2);
    for (const char* a : {d.Q01, d.Q02, d.Rvh, d.Rvyh}) s.answers.push_back(a);
    if (d.metod == 1 && d.rsr_rule == 3) s.answers.push_back(d.Rsr);
    s.answers.push_back(d.Pvh);
    return s;
}
inline Step new_frequency(const char* F) { return {Step::Kind::new_frequency, {"1", F}, F}; }
inline Step new_qn(const char* Qn) { return {Step::Kind::new_qn, {"2", Qn}, ""}; }
inline Step new_qn(const char* Qn1, const char* Qn2) { return {Step::Kind::new_qn, {"2", Qn1, Qn2}, ""}; }
inline Step save() { return {Step::Kind::save, {"3"}, ""}; }
inline Step afresh(int choice) { return {Step::Kind::afresh, {std::to_string(choice)}, ""}; }
inline Step exit_choice() { return {Step::Kind::exit, {"5"}, ""}; }

// clang-format off
// Designs that pass the realisability test at any frequency (it does not depend on F),
// and two that fail it.
//                          m  r  F  Qn1   Qn2   Q01    Q02    Rvh     Rvyh    Rsr    Pvh
inline Design m1r1(const char* F) { return {1, 1, F, "10", "10", "200", "200", "3000", "50",  "",    "100"}; }
inline Design m1r2(const char* F) { return {1, 2, F, "12", "6",  "240", "150", "50",   "450", "",    "60"}; }
inline Design m1r3(const char* F) { return {1, 3, F, "8",  "6",  "160", "120", "50",   "1000", "300", "100"}; }
inline Design m2a(const char* F)  { return {2, 1, F, "10", "",   "200", "200", "3000", "50",  "",    "100"}; }
inline Design m2b(const char* F)  { return {2, 1, F, "6",  "",   "90",  "90",  "50",   "200", "",    "50"}; }
inline Design m2c(const char* F)  { return {2, 1, F, "8",  "",   "150", "150", "600",  "50",  "",    "100"}; }
// Rsr = Rvyh = 50: the first section transforms 3000 to 50 and needs Qn1 above about 8.
inline Design m1_fails(const char* F) { return {1, 2, F, "5", "10", "200", "200", "3000", "50", "", "100"}; }
// 50 to 50000 through Rsr 1581: Qn of 4.99 is far too small, 10 is enough.
inline Design m2_fails(const char* F) { return {2, 1, F, "4.99", "", "100", "100", "50", "50000", "", "100"}; }
// clang-format on

inline const std::vector<MenuSession>& menu_sessions() {
    static const std::vector<MenuSession> all = {
        {"m1_choice1_then_2", "method 1: choice 1, then choice 2",
         {design(m1r1("3.5215")), save(), new_frequency("14.0235"), save(), new_qn("12", "8"), save(),
          afresh(4), design(m2c("0.683")), save(), exit_choice()}},
        {"m2_choice1_then_2", "method 2: choice 1, then choice 2",
         {design(m2a("30.4845")), save(), new_frequency("0.3415"), save(), new_qn("12"), save(),
          afresh(4), design(m1r2("99.674")), save(), exit_choice()}},
        {"m1_choice2_then_2", "method 1: choice 2, then choice 2 again",
         {design(m1r3("7.1055")), save(), new_qn("10", "9"), save(), new_qn("6", "12"), save(),
          afresh(4), design(m2a("45.087")), save(), exit_choice()}},
        {"m2_choice2_then_2", "method 2: choice 2, then choice 2 again",
         {design(m2b("50.2745")), save(), new_qn("8"), save(), new_qn("20"), save(),
          afresh(4), design(m1r1("1.8035")), save(), exit_choice()}},
        {"m1_choice2_then_1", "method 1: choice 2, then choice 1",
         {design(m1r2("24,5435")), save(), new_qn("15", "5"), save(), new_frequency("63.9065"), save(),
          afresh(4), design(m2b("119.188")), save(), exit_choice()}},
        {"m2_choice2_then_1", "method 2: choice 2, then choice 1",
         {design(m2c("0.9955")), save(), new_qn("7"), save(), new_frequency("28.4845"), save(),
          afresh(4), design(m1r3("21.231")), save(), exit_choice()}},
        {"m1_failed_then_1", "method 1: a failed design, then choice 1 (a new calculation)",
         {design(m1_fails("7.1055")), afresh(1), design(m1r1("14.0235")), save(),
          afresh(4), design(m2a("3.5215")), save(), exit_choice()}},
        {"m2_failed_then_1", "method 2: a failed design, then choice 1 (a new calculation)",
         {design(m2_fails("50.2745")), afresh(1), design(m2b("84.674")), save(),
          afresh(4), design(m1r2("0.3415")), save(), exit_choice()}},
        {"m1_failed_then_2", "method 1: a failed design, then choice 2 at the restored frequency",
         {design(m1_fails("3.5215")), new_qn("20", "10"), save(),
          afresh(4), design(m1r1("30.4845")), save(), exit_choice()}},
        {"m2_failed_then_2", "method 2: a failed design, then choice 2 at the restored frequency",
         {design(m2_fails("28.4845")), new_qn("10"), save(),
          afresh(4), design(m2c("7.043")), save(), exit_choice()}},
        {"m1_results_failed_then_2",
         "method 1: choice 2 to a failed design after shown results, then choice 2 again",
         {design(m1_fails("1.8035")), new_qn("20", "10"), save(), new_qn("5", "10"), new_qn("25", "12"),
          save(), afresh(4), design(m2b("63.9065")), save(), exit_choice()}},
        {"m2_results_failed_then_3",
         "method 2: choice 2 to a failed design after shown results, then choice 3 (a new calculation)",
         {design(m2_fails("24.5435")), new_qn("10"), save(), new_qn("5"), afresh(3),
          design(m1r1("0.9955")), save(), afresh(4), design(m2a("14.0235")), save(), exit_choice()}},
    };
    return all;
}

}  // namespace menu
