// Whole sessions of the real program: the worked design at 7.1 MHz by both methods
// and every rule for Rsr, a design that fails and is mended by choice 2, every menu
// choice with two saves to rezultat.txt. Each transcript is compared with its golden
// file and read against the layout of the results screen and the report; the data
// files and the commands the program ran are checked as well.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "layout.h"
#include "screens.h"
#include "session.h"

namespace {

using namespace e2e;
namespace sc = e2e::screen;

// The questions of method 1 up to the power, answered in one go.
std::string method1_questions(bool rsr_question) {
    return sc::start() + sc::rule_menu() + sc::empty + sc::empty + sc::ask_F + sc::ask_Qn1 + sc::ask_Qn2 +
           sc::ask_Q01 + sc::ask_Q02 + sc::ask_Rvh + sc::ask_Rvyh + (rsr_question ? sc::ask_Rsr : "") + sc::ask_Pvh;
}

std::string method2_questions() {
    return sc::start() + sc::empty + sc::ask_F + sc::ask_Qn + sc::ask_Q01 + sc::ask_Q02 + sc::ask_Rvh +
           sc::ask_Rvyh + sc::ask_Pvh;
}

// A session that ended with choice 5: status 0, nothing on standard error, the
// dialogue before the first results as built from the texts, the menu and the end
// at the close.
void expect_clean_end(const Result& r, const std::string& dialogue) {
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.err, "");
    ASSERT_GE(r.out.size(), dialogue.size());
    EXPECT_TRUE(same_text(dialogue, r.out.substr(0, dialogue.size())));
    const std::string close = sc::menu() + sc::end();
    ASSERT_GE(r.out.size(), close.size());
    EXPECT_TRUE(same_text(close, r.out.substr(r.out.size() - close.size())));
}

// Every results screen of a transcript, read against its labels.
std::vector<Figures> screens_of(const std::string& out, int metod) {
    const std::vector<std::string> all = split_lines(out);
    std::vector<Figures> found;
    for (const std::size_t at : results_screens(all)) {
        Figures f;
        EXPECT_TRUE(read_results_screen(all, at, metod, f)) << "results screen at line " << at + 1;
        found.push_back(f);
    }
    return found;
}

// Figures of the worked examples: the field (3 decimals, so within 0.0005 of the
// value) must agree with the figure given to the digits given (547.7: the value
// lies within 0.05 of it).
struct Figure {
    const char* label;
    const char* value;
};

void expect_figures(const Figures& f, const std::vector<Figure>& want) {
    for (const Figure& w : want) {
        const auto it = f.by_label.find(w.label);
        ASSERT_NE(it, f.by_label.end()) << visible(w.label);
        const std::string given = w.value;
        const std::size_t point = given.find('.');
        const int decimals = point == std::string::npos ? 0 : static_cast<int>(given.size() - point - 1);
        const double shown = std::strtod(it->second.c_str(), nullptr);
        const double half_unit = 0.5 * std::pow(10.0, -decimals) + 0.0005 + 1e-9;
        EXPECT_LE(std::fabs(shown - std::strtod(given.c_str(), nullptr)), half_unit)
            << visible(w.label) << " shows " << visible(it->second) << ", expected " << given;
    }
}

const std::vector<Figure> worked_inputs = {
    {" F, Мгц \t\t= ", "7.100"},   {" Q01\t\t\t= ", "200.000"},
    {" Q02\t\t\t= ", "200.000"},     {" R вх.,  Ом\t \t= ", "3000.000"},
    {" R вых., Ом\t\t= ", "50.000"},
};

const std::vector<Figure> worked_method1 = {
    {" Qn1\t\t\t= ", "10.000"},
    {" Qn2\t\t\t= ", "10.000"},
    {" C1, пФ \t\t= ", "56.1841"},
    {" C2, пФ \t\t= ", "586.341"},
    {" C3, пФ \t\t= ", "1170.73"},
    {" L1, мкГн \t\t= ", "11.6876"},
    {" L2, мкГн \t\t= ", "1.50886"},
    {" I в С1, А (эфф.)\t= ", "1.3728"},
    {" I в С2, А (эфф.)\t= ", "5.0173"},
    {" I в С3, А (эфф.)\t= ", "3.5084"},
    {" I в L1, А (эфф.)\t= ", "1.3849"},
    {" I в L2, А (эфф.)\t= ", "3.7568"},
    {" U вх.,  В (эфф.)\t= ", "547.7"},
    {" U вых., В (эфф.)\t= ", "67.175"},
    {" Q в С1, ВАр \t\t= ", "751.9"},
    {" Q в С2, ВАр \t\t= ", "962.4"},
    {" Q в С3, ВАр \t\t= ", "235.7"},
    {" Потери в  L1,  Вт\t= ", "5.000"},
    {" Потери в  L2,  Вт\t= ", "4.750"},
    {" KF-U 2-й гарм-ки, дБ\t= ", "53.05"},
    {" KF-I 2-й гарм-ки, дБ\t= ", "58.21"},
    {" R средней ступени, Ом\t= ", "387.298"},
};

TEST(WorkedExample, Method1Rule1) {
    WorkFolder folder;
    const Result r =
        run_parvelo(folder, typing(lines({"1", "1", "7.1", "10", "10", "200", "200", "3000", "50", "100", "5"})));
    expect_clean_end(r, method1_questions(false));
    EXPECT_TRUE(matches_golden(r.out, "method1_rule1.stdout"));

    const std::vector<Figures> shown = screens_of(r.out, 1);
    ASSERT_EQ(shown.size(), 1u);
    expect_figures(shown[0], worked_inputs);
    expect_figures(shown[0], worked_method1);

    // data1: 993 of the 4961 points, stride 5, from 1000 + 2480 x 1431 Hz
    const std::string data1 = folder.read("data1");
    EXPECT_TRUE(data_file(data1, 993, 2));
    EXPECT_EQ(data1.substr(0, 18), "   3.54988003     ");
    // data2 and data3: 1158 of the 3473 points, stride 3, from 3550000 Hz
    for (const char* name : {"data2", "data3"}) {
        const std::string data = folder.read(name);
        EXPECT_TRUE(data_file(data, 1158, 3)) << name;
        EXPECT_EQ(data.substr(0, 18), "   3.54999995     ") << name;
    }
    EXPECT_TRUE(matches_golden(data1, "method1_rule1.data1"));
    EXPECT_TRUE(matches_golden(folder.read("data2"), "method1_rule1.data2"));
    EXPECT_TRUE(matches_golden(folder.read("data3"), "method1_rule1.data3"));

    // clear at the start, before the questions, gnuplot once the data files are
    // written, clear before the results and at the end
    EXPECT_EQ(folder.commands(),
              (std::vector<std::string>{"clear", "clear", "gnuplot -p plot.plt", "clear", "clear"}));
    EXPECT_EQ(folder.read("gnuplot.seen"), "data1 993\ndata2 1158\ndata3 1158\n");
    EXPECT_FALSE(folder.exists("rezultat.txt"));
}

TEST(WorkedExample, Method1Rule3) {
    WorkFolder folder;
    // Rsr typed as 200 ohm; the smallest power above the lower bound
    const Result r = run_parvelo(
        folder, typing(lines({"1", "3", "7.1", "10", "10", "200", "200", "3000", "50", "200", "0.011", "5"})));
    expect_clean_end(r, method1_questions(true));
    EXPECT_TRUE(matches_golden(r.out, "method1_rule3.stdout"));
    const std::vector<Figures> shown = screens_of(r.out, 1);
    ASSERT_EQ(shown.size(), 1u);
    expect_figures(shown[0], worked_inputs);
    expect_figures(shown[0], {{" R средней ступени, Ом\t= ", "200.000"}, {" P вх.,  Вт\t\t= ", "0.011"}});
    EXPECT_EQ(folder.commands(),
              (std::vector<std::string>{"clear", "clear", "gnuplot -p plot.plt", "clear", "clear"}));
}

TEST(WorkedExample, Method2) {
    WorkFolder folder;
    const Result r =
        run_parvelo(folder, typing(lines({"2", "7.1", "10", "200", "200", "3000", "50", "100", "5"})));
    expect_clean_end(r, method2_questions());
    EXPECT_TRUE(matches_golden(r.out, "method2.stdout"));
    const std::vector<Figures> shown = screens_of(r.out, 2);
    ASSERT_EQ(shown.size(), 1u);
    expect_figures(shown[0], worked_inputs);
    // the elements of the lumped-selectivity design at 7.1 MHz, Qn = 10
    expect_figures(shown[0], {{" Qn\t\t\t= ", "10.000"},
                              {" C1, пФ \t\t= ", "73.03"},
                              {" C2, пФ \t\t= ", "3156"},
                              {" C3, пФ \t\t= ", "2501"},
                              {" L1, мкГн \t\t= ", "7.040"},
                              {" L2, мкГн \t\t= ", "0.3601"},
                              {" R средней ступени, Ом\t= ", "387.298"}});
    // the same windows as method 1 with Qn = 10: the same line counts
    EXPECT_TRUE(data_file(folder.read("data1"), 993, 2));
    EXPECT_TRUE(data_file(folder.read("data2"), 1158, 3));
    EXPECT_TRUE(data_file(folder.read("data3"), 1158, 3));
}

// Rule 2 puts Rsr at 50 ohm: the first section then transforms 3000 to 50 ohm, for
// which a loaded Q of 5 is too small. Choice 2 mends it at the same frequency.
TEST(FailedDesign, ChoiceTwoRecalculatesAtTheTypedFrequency) {
    WorkFolder folder;
    const Result r = run_parvelo(
        folder,
        typing(lines({"1", "2", "7.1", "5", "5", "200", "200", "3000", "50", "100", "2", "10", "10", "5"})));
    const std::string dialogue = method1_questions(false) + sc::not_realisable() + sc::menu() + sc::current_Qn1 +
                                 "      5.000\n" + sc::new_Qn1 + sc::empty + sc::current_Qn2 + "      5.000\n" +
                                 sc::new_Qn2;
    expect_clean_end(r, dialogue);
    EXPECT_TRUE(matches_golden(r.out, "method1_rule2_mended.stdout"));
    const std::vector<Figures> shown = screens_of(r.out, 1);
    ASSERT_EQ(shown.size(), 1u);
    expect_figures(shown[0], worked_inputs);  // F in MHz again, restored from the failed run
    expect_figures(shown[0], {{" Qn1\t\t\t= ", "10.000"}, {" R средней ступени, Ом\t= ", "50.000"}});
    EXPECT_EQ(folder.commands(),
              (std::vector<std::string>{"clear", "clear", "clear", "gnuplot -p plot.plt", "clear", "clear"}));
    EXPECT_TRUE(data_file(folder.read("data1"), 993, 2));
}

// Every choice of the menu in one session: a new frequency (0.1 MHz, whose data
// files are far shorter), new loaded quality factors, two saves, a new calculation by
// method 2 at the highest power with a third save, and the end.
TEST(Menu, EveryChoiceWithSavesToTheReport) {
    WorkFolder folder;
    const std::string before = today_ccyymmdd();
    const Result r = run_parvelo(
        folder, Options{.input = lines({"1", "1", "7.1", "10", "10", "200", "200", "3000", "50", "100",  //
                                 "1", "0.1",                                                     //
                                 "2", "12", "12",                                                //
                                 "3", "3",                                                       //
                                 "4", "2", "7.1", "10", "200", "200", "3000", "50", "100000",    //
                                 "3", "5"}),
                        .timeout_seconds = 90});
    const std::string after = today_ccyymmdd();
    expect_clean_end(r, method1_questions(false));
    EXPECT_TRUE(matches_golden(r.out, "menu_every_choice.stdout"));

    // choice 1 shows the current frequency in a field of 12, choice 2 the current
    // loaded quality factors in fields of 11; each save is confirmed
    EXPECT_NE(r.out.find(sc::menu() + sc::current_F + "       7.100\n" + sc::new_F), std::string::npos);
    EXPECT_NE(r.out.find(sc::menu() + sc::current_Qn1 + "     10.000\n" + sc::new_Qn1 + sc::empty +
                         sc::current_Qn2 + "     10.000\n" + sc::new_Qn2),
              std::string::npos);
    EXPECT_NE(r.out.find(sc::menu() + sc::plain(sc::saved)), std::string::npos);

    // screens: 7.1 MHz, 0.1 MHz, Qn 12, the same again after each of two saves, then
    // method 2 and again after its save
    const std::vector<std::string> all = split_lines(r.out);
    const std::vector<std::size_t> at = results_screens(all);
    ASSERT_EQ(at.size(), 7u);
    std::vector<Figures> shown;
    for (std::size_t k = 0; k < at.size(); ++k) {
        Figures f;
        EXPECT_TRUE(read_results_screen(all, at[k], k < 5 ? 1 : 2, f)) << "screen " << k + 1;
        shown.push_back(f);
    }
    expect_figures(shown[0], worked_method1);
    expect_figures(shown[1], {{" F, Мгц \t\t= ", "0.100"}, {" Qn1\t\t\t= ", "10.000"}});
    expect_figures(shown[2], {{" F, Мгц \t\t= ", "0.100"}, {" Qn1\t\t\t= ", "12.000"},
                              {" Qn2\t\t\t= ", "12.000"}});
    EXPECT_EQ(shown[3].fields, shown[2].fields);
    EXPECT_EQ(shown[4].fields, shown[2].fields);
    EXPECT_EQ(shown[6].fields, shown[5].fields);

    // rezultat.txt: two method-1 reports of 34 lines, one method-2 report of 33,
    // each dated with the day of its save, each figure as on the screen before it
    const std::string report = folder.read("rezultat.txt");
    const std::vector<std::string> rl = split_lines(report);
    ASSERT_EQ(rl.size(), 34u + 34u + 33u);
    std::size_t n = 0;
    const struct {
        int metod;
        std::size_t screen;
    } saves[] = {{1, 2}, {1, 2}, {2, 5}};
    for (const auto& save : saves) {
        Figures f;
        ::testing::AssertionResult ok = read_report(rl, n, save.metod, before, f);
        if (!ok && after != before) ok = read_report(rl, n, save.metod, after, f);
        EXPECT_TRUE(ok) << "report at line " << n + 1;
        EXPECT_EQ(f.fields, shown[save.screen].fields) << "report at line " << n + 1;
        n = f.end;
        if (!ok) break;
    }

    // commands: clear at the start and before the questions; per calculation a
    // plot and a clear before its results; a clear before each repeated screen; a
    // new start; the end
    EXPECT_EQ(folder.commands(),
              (std::vector<std::string>{"clear", "clear", "gnuplot -p plot.plt", "clear",  // 7.1 MHz
                                        "clear", "gnuplot -p plot.plt", "clear",           // choice 1
                                        "clear", "gnuplot -p plot.plt", "clear",           // choice 2
                                        "clear", "clear",                                  // two saves
                                        "clear", "clear", "gnuplot -p plot.plt", "clear",  // choice 4
                                        "clear",                                           // save
                                        "clear"}));                                        // end
    // the data files of 0.1 MHz: 40 and 47 lines, nothing of the longer ones left
    const std::vector<std::string> seen = split_lines(folder.read("gnuplot.seen"));
    ASSERT_EQ(seen.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6),
              (std::vector<std::string>{"data1 993", "data2 1158", "data3 1158", "data1 40", "data2 47",
                                        "data3 47"}));
}

// Low resistances at the lowest frequency: capacitances of a million pF and more,
// which fill their fields with ten asterisks on the screen and in the report alike.
TEST(Layout, FiguresTooWideForTheirField) {
    WorkFolder folder;
    const Result r = run_parvelo(
        folder, typing(lines({"1", "1", "0.1", "10", "10", "200", "200", "1", "0.1", "1", "3", "5"})));
    expect_clean_end(r, method1_questions(false));
    EXPECT_TRUE(matches_golden(r.out, "asterisks.stdout"));
    const std::vector<Figures> shown = screens_of(r.out, 1);
    ASSERT_EQ(shown.size(), 2u);
    for (const char* label : {" C1, пФ \t\t= ", " C2, пФ \t\t= ", " C3, пФ \t\t= "})
        EXPECT_EQ(shown[0].by_label.at(label), "**********") << visible(label);
    const std::vector<std::string> report = split_lines(folder.read("rezultat.txt"));
    ASSERT_EQ(report.size(), 34u);
    Figures saved;
    ::testing::AssertionResult ok = read_report(report, 0, 1, today_ccyymmdd(), saved);
    EXPECT_TRUE(ok);
    EXPECT_EQ(saved.fields, shown[0].fields);
}

// The largest sweeps: 150 MHz with loaded quality factors of 2.51 take the wide
// windows, 42000 and 36000 points, 3819 and 4000 lines.
TEST(Sweeps, HighestFrequencyWideWindows) {
    WorkFolder folder;
    const Result r =
        run_parvelo(folder, typing(lines({"1", "1", "150", "2.51", "2.51", "200", "200", "100", "50", "100", "5"})));
    expect_clean_end(r, method1_questions(false));
    const std::vector<Figures> shown = screens_of(r.out, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(data_file(folder.read("data1"), 3819, 2));
    EXPECT_TRUE(data_file(folder.read("data2"), 4000, 3));
    EXPECT_TRUE(data_file(folder.read("data3"), 4000, 3));
}

}  // namespace
