// The report appended to "rezultat.txt": the same figures as the results screen,
// with the date and labels of its own, always in UTF-8.
#include "app/printer.h"

#include <string>

#include "app/lines.h"
#include "app/record.h"
#include "app/texts.h"

namespace {

// CCYYMMDD and 17 blanks, or 25 blanks when the platform has no date.
std::string date_field(Platform& platform) {
    const std::optional<std::string> today = platform.today();
    if (today && today->size() == 8) return *today + std::string(17, ' ');
    return std::string(25, ' ');
}

}  // namespace

void output_printer(const float (&rezult)[45], const int& metod, const Deliverable& build,
                    Platform& platform) {
    const std::string date = date_field(platform);
    const std::unique_ptr<OutputFile> file = platform.open_report_file("rezultat.txt");
    auto line = [&](const std::string& text) {
        file->write(text);
        file->write(build.line_end);
    };
    auto plain = [&](std::string_view text) {
        std::string with_blank(1, ' ');
        with_blank += text;
        line(with_blank);
    };

    line("");
    std::string date_line(utf8(T::rep_date));
    date_line += date;
    plain(date_line);
    line("");
    plain(utf8(T::inputs_heading));
    plain(std::string(35, '-'));
    for (const InputRow& row : input_rows(metod))
        line(labelled(utf8(row.report_label), slot(rezult, row.slot), 10));
    line("");
    plain(utf8(T::results_heading));
    plain(std::string(build.report_rule_length, '-'));
    for (const ResultRow& row : result_rows) {
        // the efficiency label is the build's own (one or two TABs)
        const std::string_view left =
            row.left_slot == kpd_slot ? build.report_kpd_label : utf8(row.report_left);
        line(two_columns(left, slot(rezult, row.left_slot), utf8(row.report_right),
                         slot(rezult, row.right_slot)));
    }
    line("");
    plain(utf8(metod == 1 ? T::method_line_1 : T::method_line_2));
    plain(std::string(build.report_rule_length, '='));
    line("");
    file->close();
}
