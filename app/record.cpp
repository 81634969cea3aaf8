/*
 * Fills the 45-slot report record from the session and says which slots the results screen and the
 * report show, in what order and under which labels. input_rows picks a method's input block, and
 * result_rows pairs slots into two columns. fill_record must run after a realisable calculation,
 * once values are in display units. Both readers then reach the same slots through slot().
 */
#include "app/record.h"

namespace {

// Method 1 shows two loaded quality factors, Qn1 in slot 2 and Qn2 in slot 31. Only the Pvh label
// differs between screen and report.
constexpr std::array<InputRow, 8> method1_inputs = {{
    {T::lbl_F, T::lbl_F, 1},
    {T::lbl_Qn1, T::lbl_Qn1, 2},
    {T::lbl_Qn2, T::lbl_Qn2, 31},
    {T::lbl_Q01, T::lbl_Q01, 3},
    {T::lbl_Q02, T::lbl_Q02, 36},
    {T::lbl_Rvh, T::lbl_Rvh, 4},
    {T::lbl_Rvyh, T::lbl_Rvyh, 5},
    {T::lbl_Pvh, T::rep_Pvh, 6},
}};

// Method 2 shows its single Qn from slot 2 and never shows slot 31.
constexpr std::array<InputRow, 7> method2_inputs = {{
    {T::lbl_F, T::lbl_F, 1},
    {T::lbl_Qn, T::lbl_Qn, 2},
    {T::lbl_Q01, T::lbl_Q01, 3},
    {T::lbl_Q02, T::lbl_Q02, 36},
    {T::lbl_Rvh, T::lbl_Rvh, 4},
    {T::lbl_Rvyh, T::lbl_Rvyh, 5},
    {T::lbl_Pvh, T::rep_Pvh, 6},
}};

}  // namespace

// Slot 13 (kpd) takes its report label from the build in output_printer, not from this row.
const std::array<ResultRow, 14> result_rows = {{
    {T::scr_C1, T::scr_C1, 7, T::scr_IC1, T::scr_IC1, 19},
    {T::scr_C2, T::scr_C2, 8, T::scr_IC2, T::scr_IC2, 20},
    {T::scr_C3, T::scr_C3, 9, T::scr_IC3, T::scr_IC3, 21},
    {T::scr_L1, T::scr_L1, 10, T::scr_IL1, T::scr_IL1, 22},
    {T::scr_L2, T::scr_L2, 11, T::scr_IL2, T::scr_IL2, 23},
    {T::scr_polosa1db, T::rep_polosa1db, 12, T::scr_Uvh, T::scr_Uvh, 24},
    {T::scr_kpd, T::rep_kpd_one_tab, kpd_slot, T::scr_Uvyh, T::scr_Uvyh, 25},
    {T::scr_QC1, T::scr_QC1, 14, T::scr_Pvyh, T::scr_Pvyh, 26},
    {T::scr_QC2, T::scr_QC2, 15, T::scr_loss_L1, T::rep_loss_L1, 32},
    {T::scr_QC3, T::scr_QC3, 16, T::scr_loss_L2, T::rep_loss_L2, 33},
    {T::scr_QL1, T::scr_QL1, 17, T::scr_KF_U, T::rep_KF_U, 28},
    {T::scr_QL2, T::scr_QL2, 18, T::scr_KF_I, T::rep_KF_I, 45},
    {T::scr_S11, T::rep_S11, 29, T::scr_S22, T::rep_S22, 30},
    {T::scr_Rsr, T::scr_Rsr, 35, T::scr_polosa01, T::rep_polosa01, 34},
}};

// Any value other than 1, including 0, gives the method-2 block.
std::span<const InputRow> input_rows(int metod) {
    if (metod == 1) return method1_inputs;
    return method2_inputs;
}

void fill_record(Session& s) {
    s.Uvyh = magnitude(s.Uvyh_c);  // 64-bit root of the 32-bit parts, rounded once
    s.Pvyh = s.moshnost[3];
    // kpd is a percentage, for example moshnost[0] = 10 and moshnost[3] = 8 give 100·8/10 = 80.
    const float hundred_p4 = 100.0f * s.moshnost[3];
    s.kpd = hundred_p4 / s.moshnost[0];

    // Slot k goes to index k - 1, matching slot().
    float* r = s.rezult;
    r[1 - 1] = s.F;
    r[2 - 1] = s.Qn1;
    r[3 - 1] = s.Q01;
    r[4 - 1] = s.Rvh;
    r[5 - 1] = s.Rvyh;
    // Slot 6, shown as P in, is moshnost[0], not s.Pvh.
    r[6 - 1] = s.moshnost[0];
    r[7 - 1] = s.C1;
    r[8 - 1] = s.C2;
    r[9 - 1] = s.C3;
    r[10 - 1] = s.L1;
    r[11 - 1] = s.L2;
    r[12 - 1] = s.polosa1db;
    r[13 - 1] = s.kpd;
    r[14 - 1] = s.QC1;
    r[15 - 1] = s.QC2;
    r[16 - 1] = s.QC3;
    r[17 - 1] = s.QL1;
    r[18 - 1] = s.QL2;
    r[19 - 1] = s.IC1;
    r[20 - 1] = s.IC2;
    r[21 - 1] = s.IC3;
    r[22 - 1] = s.IL1;
    r[23 - 1] = s.IL2;
    r[24 - 1] = s.Uvh;
    r[25 - 1] = s.Uvyh;
    r[26 - 1] = s.Pvyh;
    r[28 - 1] = s.KF_U;
    r[29 - 1] = s.S11;
    r[30 - 1] = s.S22;
    if (s.metod == 1) r[31 - 1] = s.Qn2;  // method 2 keeps what slot 31 held
    // Slots 32 and 33 hold moshnost[1] and [2], shown in the L1 and L2 loss columns.
    r[32 - 1] = s.moshnost[1];
    r[33 - 1] = s.moshnost[2];
    r[34 - 1] = s.polosa01;
    r[35 - 1] = s.Rsr;
    r[36 - 1] = s.Q02;
    r[45 - 1] = s.KF_I;
}
