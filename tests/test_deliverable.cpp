// The one value of each deliverable.

#include <gtest/gtest.h>

#include <string_view>

#include "app/deliverable.h"
#include "app/texts.h"

namespace {

// One row of expected values for a deliverable: build points at one of the four global deliverable
// objects, and each other field matches a member compared in the loop.
struct Expected {
    const Deliverable* build;
    std::string_view name;
    ConsoleEncoding encoding;
    std::string_view line_end;
    std::string_view clear_command;
    int rule_length;
    std::string_view kpd_label;
};

TEST(Deliverable, TheFourValues) {
    // Only parvelo_linux uses a bare LF, "clear", a 73-wide rule and one tab in its efficiency
    // label; the other three share CRLF, "cls", 75 and two tabs, and differ only in name and
    // encoding.
    const Expected cases[] = {
        // value           name               encoding                 line end  clear    rule  efficiency label
        {&parvelo_linux,   "parvelo",         ConsoleEncoding::utf8,   "\n",     "clear", 73,
         "\x20\xD0\x9A\xD0\x9F\xD0\x94\x20\xD0\xBA\xD0\xBE\xD0\xBD\xD1\x82\xD1\x83\xD1\x80\xD0\xB0"
         ", %\t= "},
        {&parvelo_cp866,   "parvelo-cp866",   ConsoleEncoding::cp866,  "\r\n",   "cls",   75,
         "\x20\xD0\x9A\xD0\x9F\xD0\x94\x20\xD0\xBA\xD0\xBE\xD0\xBD\xD1\x82\xD1\x83\xD1\x80\xD0\xB0"
         ", %\t\t= "},
        {&parvelo_win1251, "parvelo-win1251", ConsoleEncoding::cp1251, "\r\n",   "cls",   75,
         "\x20\xD0\x9A\xD0\x9F\xD0\x94\x20\xD0\xBA\xD0\xBE\xD0\xBD\xD1\x82\xD1\x83\xD1\x80\xD0\xB0"
         ", %\t\t= "},
        {&parvelo_utf8,    "parvelo-utf8",    ConsoleEncoding::utf8,   "\r\n",   "cls",   75,
         "\x20\xD0\x9A\xD0\x9F\xD0\x94\x20\xD0\xBA\xD0\xBE\xD0\xBD\xD1\x82\xD1\x83\xD1\x80\xD0\xB0"
         ", %\t\t= "},
    };
    // Each field is compared on its own, tagged with the expected name so a failure says which
    // deliverable; the name check needs no tag.
    for (const Expected& e : cases) {
        const Deliverable& d = *e.build;
        EXPECT_EQ(d.name, e.name);
        EXPECT_EQ(d.console_encoding, e.encoding) << e.name;
        EXPECT_EQ(d.line_end, e.line_end) << e.name;
        EXPECT_EQ(d.clear_command, e.clear_command) << e.name;
        EXPECT_EQ(d.report_rule_length, e.rule_length) << e.name;
        EXPECT_EQ(d.report_kpd_label, e.kpd_label) << e.name;
    }
}

// The efficiency labels are the catalogue's own texts.
TEST(Deliverable, EfficiencyLabelsAreTheCatalogueTexts) {
    // Ties the byte strings above to the catalogue: the one-tab text for the Linux build and the
    // two-tab text for the rest, so an edit of either text fails here too.
    EXPECT_EQ(parvelo_linux.report_kpd_label, utf8(T::rep_kpd_one_tab));
    EXPECT_EQ(parvelo_cp866.report_kpd_label, utf8(T::rep_kpd_two_tabs));
    EXPECT_EQ(parvelo_win1251.report_kpd_label, utf8(T::rep_kpd_two_tabs));
    EXPECT_EQ(parvelo_utf8.report_kpd_label, utf8(T::rep_kpd_two_tabs));
}

}  // namespace
