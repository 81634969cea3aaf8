// The dialogue of the real program, typed on standard input: the menus, the
// questions with their ranges, text that is no number, and the end of input at
// every question. The expected transcripts are built from the program's texts;
// each session ends when its input ends (exit status 3, one line on standard
// error), or, where it reaches a calculation, is compared up to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens.h"
#include "session.h"

namespace {

using namespace e2e;
namespace sc = e2e::screen;

// Method 1 with a rule for Rsr, up to the frequency question.
std::string method1_to_F() { return sc::start() + sc::rule_menu() + sc::empty + sc::empty + sc::ask_F; }
// Method 2, up to the frequency question.
std::string method2_to_F() { return sc::start() + sc::empty + sc::ask_F; }

std::string times(const std::string& s, int n) {
    std::string all;
    for (int i = 0; i < n; ++i) all += s;
    return all;
}

// The stop at the end of input: status 3, no hang, one line on standard error.
void expect_input_ended(const Result& r) {
    EXPECT_FALSE(r.timed_out) << r;
    EXPECT_EQ(r.status, 3) << r;
    ASSERT_FALSE(r.err.empty()) << r;
    EXPECT_EQ(r.err.back(), '\n') << r;
    EXPECT_EQ(count_lines(r.err), 1u) << r;
}

struct Dialogue {
    const char* name;
    std::string typed;
    std::string shown;  // the whole of standard output
};

// Sessions that end at a question because the input ends there.
std::vector<Dialogue> ranges() {
    const std::string m1 = method1_to_F();
    const std::string m2 = method2_to_F();
    // method 1, rule 1, up to the Q01 question with Qn1 = Qn2 = 10
    const std::string m1_to_Q01 = m1 + sc::ask_Qn1 + sc::ask_Qn2 + sc::ask_Q01;
    return {
        {"frequency_bounds", lines({"2", "0.09", "150.5", "0", "-1", "0.1"}),
         m2 + times(sc::ask_F, 4) + sc::ask_Qn},
        {"frequency_upper_bound", lines({"2", "150"}), m2 + sc::ask_Qn},
        {"method2_qn_bounds", lines({"2", "7.1", "4.98", "60", "4.99"}),
         m2 + sc::ask_Qn + sc::plain(sc::not_below_5) + sc::ask_Qn + sc::ask_Qn + sc::ask_Q01},
        // at the single loaded quality factor, text that is no number and a NaN count as
        // below the minimum and bring the message; +inf is above the maximum: prompt alone
        {"method2_qn_not_a_number", lines({"2", "7.1", "abc", "nan", "-inf", "inf", "10"}),
         m2 + times(sc::ask_Qn + sc::plain(sc::not_below_5), 3) + sc::ask_Qn + sc::ask_Qn + sc::ask_Q01},
        {"method1_qn_bounds", lines({"1", "1", "7.1", "1.1", "1.11", "0", "50.01", "50"}),
         m1 + sc::ask_Qn1 + sc::ask_Qn1 + sc::ask_Qn2 + sc::ask_Qn2 + sc::ask_Qn2 + sc::ask_Q01},
        // Q01 above 1.1 Qn1 (for Qn1 = 20 the 32-bit product is 22) and within 15..1001
        {"unloaded_q_bounds",
         lines({"1", "1", "7.1", "20", "10", "11", "22", "1002", "22.01", "1500", "11", "14.9", "15"}),
         m1_to_Q01 + times(sc::ask_Q01, 3) + sc::ask_Q02 + times(sc::ask_Q02, 3) + sc::ask_Rvh},
        // above 1.1 Qn1 = 11 is not enough: the lower bound 15 holds as well
        {"unloaded_q_lower_bound", lines({"1", "1", "7.1", "10", "10", "11", "11.01", "14.9", "15"}),
         m1_to_Q01 + times(sc::ask_Q01, 3) + sc::ask_Q02},
        {"unloaded_q_upper_bound", lines({"1", "1", "7.1", "10", "10", "1001", "1001"}),
         m1_to_Q01 + sc::ask_Q02 + sc::ask_Rvh},
        {"unloaded_q_method2", lines({"2", "7.1", "10", "11", "15", "1500", "1001"}),
         m2 + sc::ask_Qn + sc::ask_Q01 + sc::ask_Q01 + sc::ask_Q02 + sc::ask_Q02 + sc::ask_Rvh},
        {"resistance_bounds",
         lines({"1", "1", "7.1", "10", "10", "200", "200", "0.09", "100001", "0.1", "0", "100000"}),
         m1_to_Q01 + sc::ask_Q02 + times(sc::ask_Rvh, 3) + sc::ask_Rvyh + sc::ask_Rvyh + sc::ask_Pvh},
        {"rule3_bounds",
         lines({"1", "3", "7.1", "10", "10", "200", "200", "50", "1000", "24.9", "2001", "2000"}),
         m1_to_Q01 + sc::ask_Q02 + sc::ask_Rvh + sc::ask_Rvyh + times(sc::ask_Rsr, 3) + sc::ask_Pvh},
        {"rule3_lower_bound", lines({"1", "3", "7.1", "10", "10", "200", "200", "1000", "50", "25"}),
         m1_to_Q01 + sc::ask_Q02 + sc::ask_Rvh + sc::ask_Rvyh + sc::ask_Rsr + sc::ask_Pvh},
        {"power_lower_bound", lines({"1", "1", "7.1", "10", "10", "200", "200", "3000", "50", "0.01", "0"}),
         m1_to_Q01 + sc::ask_Q02 + sc::ask_Rvh + sc::ask_Rvyh + times(sc::ask_Pvh, 3)},
        {"power_upper_bound", lines({"1", "1", "7.1", "10", "10", "200", "200", "3000", "50", "100001"}),
         m1_to_Q01 + sc::ask_Q02 + sc::ask_Rvh + sc::ask_Rvyh + times(sc::ask_Pvh, 2)},
        // the method and rule menus: numbers out of range bring the prompt alone, text
        // that is no whole number the message alone, an empty line nothing
        {"method_menu", lines({"0", "3", "-1", "x", "2.5", "1x", "", "2 3"}),
         sc::start() + times(sc::method_prompt, 3) + times(sc::plain(sc::wrong_symbol), 3) + sc::empty +
             sc::ask_F},
        {"rule_menu", lines({"+1", "0", "4", "y", "3"}),
         sc::start() + sc::rule_menu() + sc::rsr_prompt + sc::rsr_prompt + sc::plain(sc::wrong_symbol) +
             sc::empty + sc::empty + sc::ask_F},
        // text that is no number, a NaN or an infinity at a real question: the same
        // question again
        {"frequency_not_a_number",
         lines({"2", "abc", "", "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "1e40", ".", "          ",
                "/", ";", ",", "7,1"}),
         m2 + times(sc::ask_F, 14) + sc::ask_Qn},
        {"nan_at_every_question",
         lines({"1", "3", "nan", "7.1", "nan", "10", "nan", "10", "nan", "200", "nan", "200", "nan",
                "3000", "nan", "50", "nan", "200", "nan", "inf"}),
         m1 + sc::ask_F + sc::ask_Qn1 + sc::ask_Qn1 + sc::ask_Qn2 + sc::ask_Qn2 + sc::ask_Q01 + sc::ask_Q01 +
             sc::ask_Q02 + sc::ask_Q02 + sc::ask_Rvh + sc::ask_Rvh + sc::ask_Rvyh + sc::ask_Rvyh +
             sc::ask_Rsr + sc::ask_Rsr + times(sc::ask_Pvh, 3)},
    };
}

class Ranges : public ::testing::TestWithParam<Dialogue> {};

TEST_P(Ranges, AsksAgainUntilTheAnswerFitsThenStopsAtTheEndOfInput) {
    const Dialogue& d = GetParam();
    WorkFolder folder;
    const Result r = run_parvelo(folder, typing(d.typed));
    EXPECT_TRUE(same_text(d.shown, r.out));
    expect_input_ended(r);
    // nothing was calculated: no data file, no plot
    EXPECT_FALSE(folder.exists("data1"));
    for (const std::string& c : folder.commands()) EXPECT_EQ(c, "clear");
}

INSTANTIATE_TEST_SUITE_P(Dialogue, Ranges, ::testing::ValuesIn(ranges()),
                         [](const auto& info) { return std::string(info.param.name); });

// The inputs of the worked example at 7.1 MHz with rule 2 and loaded quality factors
// too small for the ratio 3000/50 of the first section.
std::vector<const char*> failing_design() {
    return {"1", "2", "7.1", "5", "5", "200", "200", "3000", "50", "100"};
}

std::string failing_design_shown() {
    return method1_to_F() + sc::ask_Qn1 + sc::ask_Qn2 + sc::ask_Q01 + sc::ask_Q02 + sc::ask_Rvh + sc::ask_Rvyh +
           sc::ask_Pvh + sc::not_realisable() + sc::menu();
}

std::string typed(std::vector<const char*> answers, std::initializer_list<const char*> more) {
    std::string all;
    for (const char* a : answers) all += std::string(a) + "\n";
    for (const char* a : more) all += std::string(a) + "\n";
    return all;
}

TEST(FailedDesign, ShowsTheMessageAndTheMenuAndWritesNothing) {
    WorkFolder folder;
    // out-of-range choices, text that is no whole number, an empty line, then +3
    // (save), which after a failed design starts afresh
    const Result r = run_parvelo(folder, typing(typed(failing_design(), {"0", "6", "x", "2.5", "1x", "", "+3"})));
    EXPECT_TRUE(same_text(failing_design_shown() + sc::menu_prompt + sc::menu_prompt +
                              times(sc::plain(sc::wrong_symbol), 3) + sc::start(),
                          r.out));
    expect_input_ended(r);
    EXPECT_EQ(folder.commands(), (std::vector<std::string>{"clear", "clear", "clear"}));
    for (const char* f : {"data1", "data2", "data3", "rezultat.txt"}) EXPECT_FALSE(folder.exists(f)) << f;
}

TEST(FailedDesign, ChoiceOneStartsAfresh) {
    WorkFolder folder;
    const Result r = run_parvelo(folder, typing(typed(failing_design(), {"1", "2"})));
    EXPECT_TRUE(same_text(failing_design_shown() + sc::start() + sc::empty + sc::ask_F, r.out));
    expect_input_ended(r);
    EXPECT_EQ(folder.commands(), (std::vector<std::string>{"clear", "clear", "clear", "clear"}));
}

TEST(FailedDesign, ChoiceTwoAsksForTheLoadedQualityFactors) {
    WorkFolder folder;
    // 60 and 0 are out of range; 5 again, then the same design fails again
    const Result r = run_parvelo(folder, typing(typed(failing_design(), {"2", "60", "0", "5", "5"})));
    EXPECT_TRUE(same_text(failing_design_shown() + sc::current_Qn1 + "      5.000\n" + times(sc::new_Qn1, 3) +
                              sc::empty + sc::current_Qn2 + "      5.000\n" + sc::new_Qn2 + sc::not_realisable() +
                              sc::menu(),
                          r.out));
    expect_input_ended(r);
    EXPECT_EQ(folder.commands(), (std::vector<std::string>{"clear", "clear", "clear"}));
    EXPECT_FALSE(folder.exists("data1"));
}

// Choice 2 bounds the loaded quality factor by 0.95 times the unloaded one (here
// 0.95 x 20 = 19), not by the 1/1.1 of the first input.
TEST(ChoiceTwo, AcceptsUpToNinetyFivePercentOfTheUnloadedQ) {
    WorkFolder folder;
    const Result r = run_parvelo(
        folder, typing(lines({"1", "1", "7.1", "10", "10", "20", "20", "3000", "50", "100", "2", "19.01", "19"})));
    expect_input_ended(r);
    const std::string asked = sc::current_Qn1 + "     10.000\n" + sc::new_Qn1 + sc::new_Qn1 + sc::empty +
                              sc::current_Qn2 + "     10.000\n" + sc::new_Qn2;
    ASSERT_GE(r.out.size(), asked.size());
    EXPECT_TRUE(same_text(asked, r.out.substr(r.out.size() - asked.size())));
}

// The end of input at every question of a session: the method and rule menus, each
// design input, the after-calculation menu and the questions of choices 1 and 2.
TEST(EndOfInput, StopsAtOnceAtEveryQuestion) {
    const std::vector<const char*> answers = {"1", "1", "7.1", "10", "10", "200", "200", "3000", "50", "100",
                                              "1", "14.2", "2", "12", "12", "3"};
    // the prompt that waits for answer k
    const std::vector<std::string> prompts = {
        sc::method_prompt, sc::rsr_prompt, sc::ask_F, sc::ask_Qn1, sc::ask_Qn2, sc::ask_Q01,
        sc::ask_Q02, sc::ask_Rvh, sc::ask_Rvyh, sc::ask_Pvh, sc::menu_prompt, sc::new_F,
        sc::menu_prompt, sc::new_Qn1, sc::new_Qn2, sc::menu_prompt, sc::menu_prompt};
    for (std::size_t k = 0; k <= answers.size(); ++k) {
        std::string input;
        for (std::size_t i = 0; i < k; ++i) input += std::string(answers[i]) + "\n";
        WorkFolder folder;
        const Result r = run_parvelo(folder, Options{.input = input, .timeout_seconds = 30});
        SCOPED_TRACE("input ends before answer " + std::to_string(k + 1));
        expect_input_ended(r);
        const std::string& prompt = prompts[k];
        ASSERT_GE(r.out.size(), prompt.size());
        EXPECT_EQ(r.out.substr(r.out.size() - prompt.size()), prompt);
    }
}

TEST(EndOfInput, AtTheRsrQuestionAndAfterTextAtAMenu) {
    {
        WorkFolder folder;
        const Result r = run_parvelo(folder, typing(lines({"1", "3", "7.1", "10", "10", "200", "200", "3000", "50"})));
        expect_input_ended(r);
        EXPECT_TRUE(same_text(method1_to_F() + sc::ask_Qn1 + sc::ask_Qn2 + sc::ask_Q01 + sc::ask_Q02 + sc::ask_Rvh +
                                  sc::ask_Rvyh + sc::ask_Rsr,
                              r.out));
    }
    {
        // the retry of a menu meets the end of input: one message, then the stop
        WorkFolder folder;
        const Result r = run_parvelo(folder, typing("x\n"));
        expect_input_ended(r);
        EXPECT_TRUE(same_text(sc::start() + sc::plain(sc::wrong_symbol), r.out));
    }
    {
        // a last answer without its line end still counts
        WorkFolder folder;
        const Result r = run_parvelo(folder, typing("2\n150"));
        expect_input_ended(r);
        EXPECT_TRUE(same_text(method2_to_F() + sc::ask_Qn, r.out));
    }
}

}  // namespace
