// The results screen of the last realisable calculation.
#include <string>

#include "app/lines.h"
#include "app/record.h"
#include "app/states.h"

// Fills the record before clearing and drawing, so this screen and a later report read the same
// slots.
void show_results(Session& s, Console& console, Platform& platform) {
    fill_record(s);
    clear_screen(console, platform);

    console.plain_line(T::inputs_heading);
    console.plain_ascii_line(std::string(35, '-'));
    for (const InputRow& row : input_rows(s.metod)) {
        // The label is converted to the console's encoding, while the line it builds, with its
        // 10-wide value field, goes out as ASCII.
        console.ascii(labelled(console.converted(row.screen_label), slot(s.rezult, row.slot), 10));
        console.end_line();
    }
    console.empty_line();
    console.plain_line(T::results_heading);
    // The rule is a fixed 75 dashes here, where the report uses the build's own length.
    console.plain_ascii_line(std::string(75, '-'));
    for (const ResultRow& row : result_rows) {
        console.ascii(two_columns(console.converted(row.screen_left), slot(s.rezult, row.left_slot),
                                  console.converted(row.screen_right),
                                  slot(s.rezult, row.right_slot)));
        console.end_line();
    }
    console.empty_line();
    // Any metod other than 1 shows the method-2 line.
    console.plain_line(s.metod == 1 ? T::method_line_1 : T::method_line_2);
}
