#pragma once
// The report record rezult and the rows in which the results screen and the report
// show it. Both show the same slots; their labels differ in places.

#include <array>
#include <span>

#include "app/session.h"
#include "app/texts.h"

// A labelled line of the input block.
struct InputRow {
    T screen_label;
    T report_label;
    int slot;
};

// A two-column line of the result block.
struct ResultRow {
    T screen_left;
    T report_left;
    int left_slot;
    T screen_right;
    T report_right;
    int right_slot;
};

// The input block of a method: F, the loaded quality factors (two lines in method 1,
// one in any other), Q01, Q02, R in, R out, P in.
std::span<const InputRow> input_rows(int metod);

// The fourteen two-column lines.
extern const std::array<ResultRow, 14> result_rows;

// Slot of the efficiency, whose report label is the build's own.
inline constexpr int kpd_slot = 13;

// Derives Uvyh, Pvyh and kpd and fills rezult from the values in display units.
void fill_record(Session& s);

// The value of slot k (1 to 45).
inline float slot(const float (&rezult)[45], int k) { return rezult[k - 1]; }
