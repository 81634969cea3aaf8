// The report appended to "rezultat.txt": the same figures as the results screen,
// with the date and labels of its own, always in UTF-8.
#include "app/printer.h"

#include <memory>
#include <string>
#include <string_view>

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

// The report's lines with the build's line ends, dated with the 25-character field.
std::string report_lines(const float (&rezult)[45], const int& metod, const Deliverable& build,
                         const std::string& date) {
    std::string report;
    auto line = [&](std::string_view text) {
        report += text;
        report += build.line_end;
    };
    auto plain = [&](std::string_view text) {
        report += ' ';
        line(text);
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
    return report;
}

}  // namespace

void output_printer(const float (&rezult)[45], const int& metod, const Deliverable& build,
                    Platform& platform) {
    // The date first, then the whole report, before the file is opened; it goes in
    // with one write. Storage that runs out while the report is put together stops
    // the program before the file is touched, so the file never holds part of one.
    const std::string report = report_lines(rezult, metod, build, date_field(platform));
    const std::unique_ptr<OutputFile> file = platform.open_report_file("rezultat.txt");
    file->write(report);
    file->close();
}
