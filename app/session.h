#pragma once
// Every value of the main program, kept for the whole run. The dialogue fills the
// design inputs, the calculation the element values and results, the results
// screen the derived figures and the report record.

#include "engine/complex.h"

struct Session {
    // dialogue
    int metod = 0;      // 1 Shulgin's formulas, 2 lumped-selectivity filter
    int rsr_rule = 0;   // 1 geometric mean, 2 equal to the load, 3 typed
    int vybor = 0;      // after-calculation menu choice
    int flag_qmal = 0;  // 1 when the last calculation failed the realisability test
    float Qnmin = 0.0f; // lower bound of a loaded quality factor

    // design inputs
    float F = 0.0f;     // MHz in the dialogue, Hz during the calculation
    float Fsave = 0.0f; // MHz, as the last calculation began
    float Qn1 = 0.0f, Qn2 = 0.0f, Q01 = 0.0f, Q02 = 0.0f;
    float Rvh = 0.0f, Rvyh = 0.0f, Rsr = 0.0f, Pvh = 0.0f;

    // element values: farads and henries during the calculation, pF and uH after it
    float C1 = 0.0f, C2 = 0.0f, C3 = 0.0f, L1 = 0.0f, L2 = 0.0f;

    // results of the last realisable calculation
    float S11 = 0.0f, S22 = 0.0f, Uvh = 0.0f, KF_I = 0.0f, KF_U = 0.0f;
    float QC1 = 0.0f, QC2 = 0.0f, QC3 = 0.0f, QL1 = 0.0f, QL2 = 0.0f;
    float IC1 = 0.0f, IC2 = 0.0f, IC3 = 0.0f, IL1 = 0.0f, IL2 = 0.0f;
    Complex Uvyh_c;
    float moshnost[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float polosa1db = 0.0f;  // kHz after the calculation
    float polosa01 = 0.0f;   // kHz

    // derived by the results screen
    float Uvyh = 0.0f, Pvyh = 0.0f, kpd = 0.0f;
    float rezult[45] = {};   // report record, slot k at rezult[k - 1]
};
