#pragma once
// Every text of the program, in UTF-8, in one catalogue. The console shows them in
// the build's encoding (converted once at start); the report file takes them as UTF-8.
// Latin and Cyrillic look-alikes are as the program has always shown them: a Latin c
// in "Расcчитать" and "R cредней", a Cyrillic С in the six labels of the capacitor
// currents and reactive powers, a Latin C in the element labels.

#include <cstddef>
#include <string_view>

enum class T : std::size_t {
    // start and method menu
    title,
    method_1,
    method_2,
    method_prompt,
    // rule for the intermediate resistance (method 1)
    rsr_heading,
    rsr_1,
    rsr_2,
    rsr_3,
    rsr_prompt,
    // questions
    ask_F,
    ask_Qn1,
    ask_Qn2,
    ask_Qn,
    not_below_5,
    ask_Q01,
    ask_Q02,
    ask_Rvh,
    ask_Rvyh,
    ask_Rsr,
    ask_Pvh,
    // keyboard input
    bad_symbol,
    // failed realisability test
    too_small_1,
    too_small_2,
    // after-calculation menu
    menu_1,
    menu_2,
    menu_3,
    menu_4,
    menu_prompt,
    current_F,
    new_F,
    current_Qn1,
    new_Qn1,
    current_Qn2,
    new_Qn2,
    current_Qn,
    new_Qn,
    saved,
    bye,
    // results screen and report: input block
    inputs_heading,
    lbl_F,
    lbl_Qn1,
    lbl_Qn2,
    lbl_Qn,
    lbl_Q01,
    lbl_Q02,
    lbl_Rvh,
    lbl_Rvyh,
    lbl_Pvh,
    results_heading,
    // results screen: result block, left and right labels
    scr_C1, scr_IC1,
    scr_C2, scr_IC2,
    scr_C3, scr_IC3,
    scr_L1, scr_IL1,
    scr_L2, scr_IL2,
    scr_polosa1db, scr_Uvh,
    scr_kpd, scr_Uvyh,
    scr_QC1, scr_Pvyh,
    scr_QC2, scr_loss_L1,
    scr_QC3, scr_loss_L2,
    scr_QL1, scr_KF_U,
    scr_QL2, scr_KF_I,
    scr_S11, scr_S22,
    scr_Rsr, scr_polosa01,
    method_line_1,
    method_line_2,
    // report only: labels that differ from the screen's
    rep_date,
    rep_Pvh,
    rep_polosa1db,
    rep_kpd_one_tab,
    rep_kpd_two_tabs,
    rep_loss_L1,
    rep_loss_L2,
    rep_KF_U,
    rep_KF_I,
    rep_S11,
    rep_S22,
    rep_polosa01,
    // standard error: the input ended before the exit choice
    input_ended,
    count_
};

inline constexpr std::size_t text_count = static_cast<std::size_t>(T::count_);

// The UTF-8 bytes of a text.
std::string_view utf8(T id);
