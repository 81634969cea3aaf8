#pragma once
// The designs of the golden table: every one is a set of answers that the dialogue
// accepts, chosen to reach the corners of the calculation: both methods, the three
// rules for Rsr, the frequency range with the edges of the step rule, of the sweep
// windows and of the data1 stride, the smallest and largest quality factors,
// resistances and input powers, reflections that fill the crossing list of the
// reflection bandwidth and more, and designs that fail the realisability test.

namespace golden {

struct Design {
    const char* name;
    int metod;     // 1 Shulgin's formulas, 2 lumped-selectivity filter
    int rsr_rule;  // method 1: 1 geometric mean, 2 equal to the load, 3 typed
    float F;       // MHz, as typed
    float Qn1, Qn2;  // method 2: the one typed value in both
    float Q01, Q02;
    float Rvh, Rvyh;
    float Rsr;     // typed (rule 3 only), 0 otherwise
    float Pvh;
};

// clang-format off
inline constexpr Design designs[] = {
    // name                      m  r  F MHz      Qn1    Qn2    Q01    Q02     Rvh      Rvyh      Rsr     Pvh
    // method 1, geometric mean: the frequency range and the edges of the step rule
    {"m1r1_worked_7mhz",         1, 1, 7.1f,      10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m1r1_f_lowest",            1, 1, 0.1f,      10.0f, 10.0f, 200.0f, 200.0f, 50.0f,   300.0f,   0.0f,   10.0f},
    {"m1r1_f_0_5",               1, 1, 0.5f,      8.0f,  12.0f, 150.0f, 250.0f, 1000.0f, 75.0f,    0.0f,   50.0f},
    {"m1r1_below_linear_step",   1, 1, 1.0999999f, 10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,   0.0f,   100.0f},
    {"m1r1_linear_step_start",   1, 1, 1.1f,      10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m1r1_step_half_up",        1, 1, 1.115915f, 10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m1r1_f_1_8",               1, 1, 1.8f,      6.0f,  9.0f,  120.0f, 180.0f, 600.0f,  50.0f,    0.0f,   400.0f},
    {"m1r1_f_3_5",               1, 1, 3.5f,      12.0f, 12.0f, 250.0f, 250.0f, 50.0f,   2500.0f,  0.0f,   200.0f},
    {"m1r1_f_14",                1, 1, 14.0f,     15.0f, 11.0f, 300.0f, 220.0f, 4500.0f, 50.0f,    0.0f,   1000.0f},
    {"m1r1_stride5_top",         1, 1, 19.99f,    10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m1r1_stride7_start",       1, 1, 20.0f,     10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m1r1_f_28",                1, 1, 28.0f,     9.0f,  7.0f,  180.0f, 140.0f, 200.0f,  12.5f,    0.0f,   25.0f},
    {"m1r1_linear_step_top",     1, 1, 30.099999f, 10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,   0.0f,   100.0f},
    {"m1r1_step_5000_start",     1, 1, 30.1f,     10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m1r1_stride7_top",         1, 1, 39.99f,    10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m1r1_stride9_start",       1, 1, 40.0f,     10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m1r1_stride9_top",         1, 1, 69.99f,    10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m1r1_stride11_start",      1, 1, 70.0f,     10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m1r1_f_100",               1, 1, 100.0f,    20.0f, 20.0f, 400.0f, 400.0f, 50.0f,   5000.0f,  0.0f,   300.0f},
    {"m1r1_f_144",               1, 1, 144.0f,    7.0f,  5.0f,  100.0f, 90.0f,  300.0f,  50.0f,    0.0f,   5.0f},
    {"m1r1_f_highest",           1, 1, 150.0f,    12.0f, 12.0f, 300.0f, 300.0f, 50.0f,   600.0f,   0.0f,   1000.0f},
    // method 1: the sweep windows (either loaded quality factor above 3.51, above 2.51)
    {"m1r1_window_both_wide",    1, 1, 5.0f,      2.51f, 2.51f, 60.0f,  60.0f,  50.0f,   100.0f,   0.0f,   10.0f},
    {"m1r1_window_refl_narrow1", 1, 1, 5.0f,      2.52f, 2.0f,  60.0f,  60.0f,  50.0f,   100.0f,   0.0f,   10.0f},
    {"m1r1_window_refl_narrow2", 1, 1, 5.0f,      2.0f,  2.52f, 60.0f,  60.0f,  50.0f,   100.0f,   0.0f,   10.0f},
    {"m1r1_window_resp_wide1",   1, 1, 5.0f,      3.51f, 2.0f,  60.0f,  60.0f,  50.0f,   100.0f,   0.0f,   10.0f},
    {"m1r1_window_resp_wide2",   1, 1, 5.0f,      2.0f,  3.51f, 60.0f,  60.0f,  50.0f,   100.0f,   0.0f,   10.0f},
    {"m1r1_window_resp_narrow1", 1, 1, 5.0f,      3.52f, 2.0f,  60.0f,  60.0f,  50.0f,   100.0f,   0.0f,   10.0f},
    {"m1r1_window_resp_narrow2", 1, 1, 5.0f,      2.0f,  3.52f, 60.0f,  60.0f,  50.0f,   100.0f,   0.0f,   10.0f},
    {"m1r1_window_wide_hf",      1, 1, 60.0f,     2.4f,  2.4f,  30.0f,  30.0f,  75.0f,   50.0f,    0.0f,   20.0f},
    // method 1: grids where a rounding of the step rule or of the kept points decides
    {"m1r1_step_slope_rounding", 1, 1, 1.186791f, 10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,   0.0f,   100.0f},
    {"m1r1_refl_kept_half",      1, 1, 0.108129f, 10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,   0.0f,   100.0f},
    // method 1: quality factors, resistances and powers at their bounds
    {"m1r1_qn_lowest",           1, 1, 7.1f,      1.11f, 1.11f, 15.0f,  15.0f,  50.0f,   75.0f,    0.0f,   100.0f},
    {"m1r1_qn_lowest_1001",      1, 1, 3.6f,      1.11f, 1.11f, 1001.0f, 1001.0f, 75.0f, 50.0f,    0.0f,   100.0f},
    {"m1r1_qn_highest",          1, 1, 7.1f,      50.0f, 50.0f, 1001.0f, 1001.0f, 3000.0f, 50.0f,  0.0f,   100.0f},
    {"m1r1_q0_lowest",           1, 1, 10.0f,     10.0f, 13.0f, 15.0f,  15.0f,  50.0f,   200.0f,   0.0f,   100.0f},
    {"m1r1_q0_unequal",          1, 1, 21.0f,     20.0f, 4.0f,  1001.0f, 15.0f, 2000.0f, 50.0f,    0.0f,   150.0f},
    {"m1r1_r_lowest",            1, 1, 7.1f,      5.0f,  5.0f,  200.0f, 200.0f, 0.1f,    1.0f,     0.0f,   1.0f},
    {"m1r1_r_equal_lowest",      1, 1, 2.0f,      3.0f,  3.0f,  100.0f, 100.0f, 0.1f,    0.1f,     0.0f,   0.5f},
    {"m1r1_r_highest",           1, 1, 7.1f,      10.0f, 10.0f, 200.0f, 200.0f, 100000.0f, 10000.0f, 0.0f, 100.0f},
    {"m1r1_ratio_extreme_up",    1, 1, 3.6f,      50.0f, 50.0f, 1001.0f, 1001.0f, 0.1f,  100000.0f, 0.0f,  100.0f},
    {"m1r1_ratio_extreme_down",  1, 1, 50.0f,     45.0f, 48.0f, 1001.0f, 900.0f, 100000.0f, 0.1f,  0.0f,   100.0f},
    {"m1r1_pvh_lowest",          1, 1, 7.1f,      10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   0.011f},
    {"m1r1_pvh_highest",         1, 1, 7.1f,      10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100000.0f},
    {"m1r1_pvh_1500",            1, 1, 1.9f,      14.0f, 9.0f,  280.0f, 300.0f, 1250.0f, 50.0f,    0.0f,   1500.0f},
    // method 1, Rsr equal to the load: the second section has ktr = 1
    {"m1r2_worked_7mhz",         1, 2, 7.1f,      10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m1r2_ktr_equals_eta",      1, 2, 7.1f,      10.0f, 5.0f,  100.0f, 100.0f, 45.0f,   50.0f,    0.0f,   100.0f},
    {"m1r2_ktr_inside_band",     1, 2, 7.1f,      10.0f, 5.0f,  100.0f, 100.0f, 45.02f,  50.0f,    0.0f,   100.0f},
    {"m1r2_ktr_outside_band",    1, 2, 7.1f,      10.0f, 5.0f,  100.0f, 100.0f, 45.1f,   50.0f,    0.0f,   100.0f},
    {"m1r2_f_0_3",               1, 2, 0.3f,      8.0f,  3.0f,  160.0f, 100.0f, 1200.0f, 300.0f,   0.0f,   40.0f},
    {"m1r2_f_120",               1, 2, 120.0f,    12.0f, 6.0f,  240.0f, 150.0f, 50.0f,   450.0f,   0.0f,   60.0f},
    {"m1r2_qn_lowest",           1, 2, 14.0f,     1.11f, 1.11f, 50.0f,  50.0f,  75.0f,   50.0f,    0.0f,   100.0f},
    {"m1r2_ktr_at_band_edge",    1, 2, 7.1f,      7.1f,  5.0f,  15.0f,  100.0f, 26.307f, 50.0f,    0.0f,   100.0f},
    // method 1, typed Rsr from min/2 to 2 max
    {"m1r3_rsr_lowest",          1, 3, 7.1f,      10.0f, 10.0f, 200.0f, 200.0f, 50.0f,   1000.0f,  25.0f,  100.0f},
    {"m1r3_rsr_highest",         1, 3, 7.1f,      10.0f, 10.0f, 200.0f, 200.0f, 50.0f,   1000.0f,  2000.0f, 100.0f},
    {"m1r3_rsr_between",         1, 3, 3.7f,      8.0f,  6.0f,  160.0f, 120.0f, 50.0f,   1000.0f,  300.0f, 100.0f},
    {"m1r3_rsr_equals_rvh",      1, 3, 14.2f,     3.0f,  10.0f, 100.0f, 200.0f, 50.0f,   1000.0f,  50.0f,  100.0f},
    {"m1r3_f_140",               1, 3, 140.0f,    15.0f, 15.0f, 300.0f, 300.0f, 3000.0f, 50.0f,    1500.0f, 500.0f},
    {"m1r3_f_0_15",              1, 3, 0.15f,     10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    100.0f, 20.0f},
    // method 1, typed Rsr: the crossing list of the reflection bandwidth
    // the reflection crosses 0.1 five times: the crossing list full
    {"m1r3_refl_crossings_5",    1, 3, 7.1f,      12.0f, 12.0f, 200.0f, 200.0f, 50.0f,   50.0f,    100.0f, 100.0f},
    // the reflection crosses 0.1 seven times (a flat top just at 0.1): two past the list's room
    {"m1r3_refl_crossings_7",    1, 3, 147.4f,    1.12f, 2.0f,  80.0f,  145.0f, 48.3f,   50.0f,    77.28939f, 100.0f},
    // method 2 (Rsr always the geometric mean)
    {"m2_worked_7mhz",           2, 1, 7.1f,      10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m2_f_lowest",              2, 1, 0.1f,      10.0f, 10.0f, 200.0f, 200.0f, 50.0f,   300.0f,   0.0f,   10.0f},
    {"m2_below_linear_step",     2, 1, 1.0999999f, 8.0f, 8.0f,  150.0f, 150.0f, 600.0f,  50.0f,    0.0f,   100.0f},
    {"m2_linear_step_start",     2, 1, 1.1f,      8.0f,  8.0f,  150.0f, 150.0f, 600.0f,  50.0f,    0.0f,   100.0f},
    {"m2_step_half_up",          2, 1, 1.115915f, 8.0f,  8.0f,  150.0f, 150.0f, 600.0f,  50.0f,    0.0f,   100.0f},
    {"m2_refl_kept_half",        2, 1, 0.108146f, 8.0f,  8.0f,  150.0f, 150.0f, 600.0f,  50.0f,    0.0f,   100.0f},
    {"m2_step_slope_rounding",   2, 1, 1.98576f,  8.0f,  8.0f,  150.0f, 150.0f, 600.0f,  50.0f,    0.0f,   100.0f},
    {"m2_stride5_top",           2, 1, 19.99f,    12.0f, 12.0f, 250.0f, 250.0f, 50.0f,   1000.0f,  0.0f,   300.0f},
    {"m2_stride7_start",         2, 1, 20.0f,     12.0f, 12.0f, 250.0f, 250.0f, 50.0f,   1000.0f,  0.0f,   300.0f},
    {"m2_linear_step_top",       2, 1, 30.099999f, 10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,   0.0f,   100.0f},
    {"m2_step_5000_start",       2, 1, 30.1f,     10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"m2_stride9_start",         2, 1, 40.0f,     6.0f,  6.0f,  90.0f,  90.0f,  50.0f,   200.0f,   0.0f,   50.0f},
    {"m2_stride11_start",        2, 1, 70.0f,     6.0f,  6.0f,  90.0f,  90.0f,  50.0f,   200.0f,   0.0f,   50.0f},
    {"m2_f_highest",             2, 1, 150.0f,    20.0f, 20.0f, 500.0f, 500.0f, 50.0f,   1500.0f,  0.0f,   1000.0f},
    {"m2_qn_lowest",             2, 1, 7.1f,      4.99f, 4.99f, 15.0f,  15.0f,  50.0f,   200.0f,   0.0f,   100.0f},
    {"m2_qn_lowest_1001",        2, 1, 0.8f,      4.99f, 4.99f, 1001.0f, 1001.0f, 100.0f, 50.0f,   0.0f,   5.0f},
    {"m2_qn_highest",            2, 1, 7.1f,      50.0f, 50.0f, 1001.0f, 1001.0f, 3000.0f, 50.0f,  0.0f,   100.0f},
    {"m2_q0_unequal",            2, 1, 9.0f,      10.0f, 10.0f, 15.0f,  700.0f, 250.0f,  50.0f,    0.0f,   100.0f},
    {"m2_r_equal_lowest",        2, 1, 3.0f,      5.0f,  5.0f,  100.0f, 100.0f, 0.1f,    0.1f,     0.0f,   1.0f},
    {"m2_r_equal_highest",       2, 1, 3.0f,      5.0f,  5.0f,  100.0f, 100.0f, 100000.0f, 100000.0f, 0.0f, 1.0f},
    {"m2_ratio_1000",            2, 1, 14.0f,     10.0f, 10.0f, 300.0f, 300.0f, 0.1f,    100.0f,   0.0f,   2.0f},
    {"m2_pvh_lowest",            2, 1, 7.1f,      10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   0.011f},
    {"m2_pvh_highest",           2, 1, 7.1f,      10.0f, 10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100000.0f},
    // designs that fail the realisability test: the message, and nothing written
    {"fail_m1_ratio_extreme",    1, 1, 7.1f,      10.0f, 10.0f, 200.0f, 200.0f, 0.1f,    100000.0f, 0.0f,  100.0f},
    {"fail_m1_section1",         1, 2, 7.1f,      5.0f,  10.0f, 200.0f, 200.0f, 3000.0f, 50.0f,    0.0f,   100.0f},
    {"fail_m1_section2",         1, 3, 7.1f,      10.0f, 5.0f,  200.0f, 200.0f, 50.0f,   1000.0f,  25.0f,  100.0f},
    {"fail_m1_qn_lowest",        1, 1, 150.0f,    1.11f, 1.11f, 15.0f,  15.0f,  50.0f,   300.0f,   0.0f,   100.0f},
    {"fail_m2_qn_lowest",        2, 1, 7.1f,      4.99f, 4.99f, 100.0f, 100.0f, 50.0f,   50000.0f, 0.0f,   100.0f},
};
// clang-format on

}  // namespace golden
