// The accepted range of every question of the dialogue, pinned at both of its edges:
// the last value accepted and the first refused on each side, the 32-bit neighbours
// for a real answer, the neighbouring whole numbers for a menu. Each case runs the
// whole main loop in-process on a path of typed answers that reaches the question,
// types the edge value, and looks at what the program does next: the same question
// again, the retry line and the question again, or the next question (or the
// calculation).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/deliverable.h"
#include "app/fatal.h"
#include "app/parvelo.h"
#include "app/session.h"
#include "app/sub.h"
#include "e2e/screens.h"
#include "golden/memory_platform.h"
#include "menu/sessions.h"

namespace {

namespace sc = e2e::screen;

// ----- the questions

// The questions of the input, then the after-calculation menu and those of choices 1
// and 2.
enum class Q { metod, rule, F, Qn1, Qn2, Qn, Q01, Q02, Rvh, Rvyh, Rsr, Pvh,
               menu, new_F, new_Qn1, new_Qn2, new_Qn };

const char* name_of(Q q) {
    switch (q) {
        case Q::metod: return "method_menu";
        case Q::rule: return "rule_menu";
        case Q::F: return "F";
        case Q::Qn1: return "Qn1";
        case Q::Qn2: return "Qn2";
        case Q::Qn: return "Qn";
        case Q::Q01: return "Q01";
        case Q::Q02: return "Q02";
        case Q::Rvh: return "Rvh";
        case Q::Rvyh: return "Rvyh";
        case Q::Rsr: return "Rsr";
        case Q::Pvh: return "Pvh";
        case Q::menu: return "menu";
        case Q::new_F: return "new_F";
        case Q::new_Qn1: return "new_Qn1";
        case Q::new_Qn2: return "new_Qn2";
        case Q::new_Qn: return "new_Qn";
    }
    return "";
}

const std::string& prompt_of(Q q) {
    switch (q) {
        case Q::metod: return sc::method_prompt;
        case Q::rule: return sc::rsr_prompt;
        case Q::F: return sc::ask_F;
        case Q::Qn1: return sc::ask_Qn1;
        case Q::Qn2: return sc::ask_Qn2;
        case Q::Qn: return sc::ask_Qn;
        case Q::Q01: return sc::ask_Q01;
        case Q::Q02: return sc::ask_Q02;
        case Q::Rvh: return sc::ask_Rvh;
        case Q::Rvyh: return sc::ask_Rvyh;
        case Q::Rsr: return sc::ask_Rsr;
        case Q::Pvh: return sc::ask_Pvh;
        case Q::menu: return sc::menu_prompt;
        case Q::new_F: return sc::new_F;
        case Q::new_Qn1: return sc::new_Qn1;
        case Q::new_Qn2: return sc::new_Qn2;
        case Q::new_Qn: return sc::new_Qn;
    }
    return sc::empty;
}

bool is_menu(Q q) { return q == Q::metod || q == Q::rule || q == Q::menu; }

// Whether an accepted answer leads straight into a calculation.
bool calculates_next(Q q) { return q == Q::Pvh || q == Q::new_F || q == Q::new_Qn2 || q == Q::new_Qn; }

// Where the session keeps an accepted answer; after choice 1 the typed frequency is the
// one the calculation began with. The single Qn of method 2 is kept in both Qn1 and Qn2.
float kept(const Session& s, Q q) {
    const float differ = std::numeric_limits<float>::quiet_NaN();
    switch (q) {
        case Q::metod: return static_cast<float>(s.metod);
        case Q::rule: return static_cast<float>(s.rsr_rule);
        case Q::menu: return static_cast<float>(s.vybor);
        case Q::F: return s.F;
        case Q::new_F: return s.Fsave;
        case Q::Qn1:
        case Q::new_Qn1: return s.Qn1;
        case Q::Qn2:
        case Q::new_Qn2: return s.Qn2;
        case Q::Qn:
        case Q::new_Qn: return s.Qn1 == s.Qn2 ? s.Qn1 : differ;
        case Q::Q01: return s.Q01;
        case Q::Q02: return s.Q02;
        case Q::Rvh: return s.Rvh;
        case Q::Rvyh: return s.Rvyh;
        case Q::Rsr: return s.Rsr;
        case Q::Pvh: return s.Pvh;
    }
    return differ;
}

// ----- the paths: every answer of a session up to the questions probed

struct Asked {
    Q q;
    std::string answer;
};
using Path = std::vector<Asked>;

// The questions of a new calculation from the method menu on, answered as the design says.
Path input(const menu::Design& d) {
    Path p = {{Q::metod, std::to_string(d.metod)}};
    if (d.metod == 1) p.push_back({Q::rule, std::to_string(d.rsr_rule)});
    p.push_back({Q::F, d.F});
    if (d.metod == 1) {
        p.push_back({Q::Qn1, d.Qn1});
        p.push_back({Q::Qn2, d.Qn2});
    } else {
        p.push_back({Q::Qn, d.Qn1});
    }
    p.push_back({Q::Q01, d.Q01});
    p.push_back({Q::Q02, d.Q02});
    p.push_back({Q::Rvh, d.Rvh});
    p.push_back({Q::Rvyh, d.Rvyh});
    if (d.metod == 1 && d.rsr_rule == 3) p.push_back({Q::Rsr, d.Rsr});
    p.push_back({Q::Pvh, d.Pvh});
    return p;
}

Path then(Path p, std::initializer_list<Asked> more) {
    p.insert(p.end(), more);
    return p;
}

// Choice 2 with the loaded quality factors of the design typed again.
Path choice2(const menu::Design& d) {
    if (d.metod == 1) return then(input(d), {{Q::menu, "2"}, {Q::new_Qn1, d.Qn1}, {Q::new_Qn2, d.Qn2}});
    return then(input(d), {{Q::menu, "2"}, {Q::new_Qn, d.Qn1}});
}

// ----- the edges

enum class Verdict { accepted, asked_again, asked_again_after_line };

struct Bound {
    const char* typed;   // at most 10 characters, all of which count
    float reads_as;      // the 32-bit value it reads as (the number, for a menu)
    Verdict verdict;
};

// The edges of one range, and the questions that ask for a value in it.
struct Range {
    std::vector<Q> asked_by;
    std::vector<Bound> edges;
};

float below(float x) { return std::nextafter(x, -std::numeric_limits<float>::infinity()); }
float above(float x) { return std::nextafter(x, std::numeric_limits<float>::infinity()); }
// A 32-bit product, as the dialogue forms its bounds.
float product(float a, float b) { return a * b; }

constexpr Verdict yes = Verdict::accepted;
constexpr Verdict again = Verdict::asked_again;
constexpr Verdict line_again = Verdict::asked_again_after_line;

// Ranges whose edges are constants of the program.
std::vector<Range> constant_ranges() {
    // clang-format off
    return {
        // the method menu, 1..2
        {{Q::metod}, {{"0", 0, again}, {"1", 1, yes}, {"2", 2, yes}, {"3", 3, again}}},
        // the rule for Rsr, 1..3
        {{Q::rule}, {{"0", 0, again}, {"1", 1, yes}, {"3", 3, yes}, {"4", 4, again}}},
        // the after-calculation menu, 1..5
        {{Q::menu}, {{"0", 0, again}, {"1", 1, yes}, {"5", 5, yes}, {"6", 6, again}}},
        // F in MHz, at the input and at choice 1: 0.1 <= F <= 150
        {{Q::F, Q::new_F},
         {{"0.1",        0.1f,             yes},
          {".099999994", below(0.1f),      again},
          {"150",        150.0f,           yes},
          {"150.00002",  above(150.0f),    again}}},
        // the loaded quality factors of method 1, at the input and at choice 2: 1.11..50
        {{Q::Qn1, Q::Qn2, Q::new_Qn1, Q::new_Qn2},
         {{"1.11",       1.11f,            yes},
          {"1.1099999",  below(1.11f),     again},
          {"50",         50.0f,            yes},
          {"50.000004",  above(50.0f),     again}}},
        // the one loaded quality factor of method 2: 4.99..50, the retry line below 4.99
        {{Q::Qn, Q::new_Qn},
         {{"4.99",       4.99f,            yes},
          {"4.9899993",  below(4.99f),     line_again},
          {"50",         50.0f,            yes},
          {"50.000004",  above(50.0f),     again}}},
        // the unloaded quality factors: 15..1001 (the paths keep 1.1 Qn below 15)
        {{Q::Q01, Q::Q02},
         {{"15",         15.0f,            yes},
          {"14.999999",  below(15.0f),     again},
          {"1001",       1001.0f,          yes},
          {"1001.00006", above(1001.0f),   again}}},
        // the resistances in ohms: 0.1..100000
        {{Q::Rvh, Q::Rvyh},
         {{"0.1",        0.1f,             yes},
          {".099999994", below(0.1f),      again},
          {"100000",     100000.0f,        yes},
          {"100000.008", above(100000.0f), again}}},
        // the input power in W: 0.01 < Pvh <= 100000
        {{Q::Pvh},
         {{".010000001", above(0.01f),     yes},
          {"0.01",       0.01f,            again},
          {"100000",     100000.0f,        yes},
          {"100000.008", above(100000.0f), again}}},
    };
    // clang-format on
}

std::vector<Range> only(std::vector<Range> ranges, const std::vector<Q>& questions) {
    for (Range& r : ranges)
        std::erase_if(r.asked_by, [&](Q q) {
            return std::find(questions.begin(), questions.end(), q) == questions.end();
        });
    return ranges;
}

// A path and the ranges probed wherever it asks a question of theirs.
struct Probed {
    std::string name;
    Path path;
    std::vector<Range> ranges;
    bool fails = false;   // the design fails the realisability test
};

// The frequency of every path: a low one, for a fast calculation, off the edge of its
// range.
const char* const typed_F = "0.5";

// clang-format off
// Designs for the bounds that depend on other answers, at values where the 32-bit
// product rounds up, so that a bound formed in wider arithmetic would fall on the other
// side of the typed edge.
//                                m  r  F        Qn1   Qn2   Q01     Q02     Rvh     Rvyh  Rsr    Pvh
// 1.1 x 14 = 15.400001 and 1.1 x 18 = 19.800001 (32-bit products)
const menu::Design m1_qn_14_18 = {1, 1, typed_F, "14", "18", "200", "200", "3000", "50", "", "100"};
const menu::Design m2_qn_14 =    {2, 1, typed_F, "14", "",   "200", "200", "3000", "50", "", "100"};
// Rsr between min(Rvh, Rvyh)/2 = 25 and 2 max(Rvh, Rvyh) = 2000, either way round
const menu::Design m1r3_swapped = {1, 3, typed_F, "8", "6", "160", "120", "1000", "50", "300", "100"};
// 0.95 x 21.2 = 20.140001 and 0.95 x 24.6 = 23.37 (32-bit products)
const menu::Design m1_q0_small = {1, 1, typed_F, "10", "10", "21.2", "24.6", "3000", "50", "", "100"};
const menu::Design m2_q01_small = {2, 1, typed_F, "10", "",  "21.2", "24.6", "3000", "50", "", "100"};
const menu::Design m2_q02_small = {2, 1, typed_F, "10", "",  "24.6", "21.2", "3000", "50", "", "100"};
// clang-format on

std::vector<Probed> probed_paths() {
    const std::vector<Range> all = constant_ranges();
    const std::vector<Range> after_menu = only(all, {Q::menu, Q::new_F, Q::new_Qn1, Q::new_Qn2, Q::new_Qn});
    const float q1 = product(1.1f, 14.0f), q2 = product(1.1f, 18.0f);
    const float b1 = product(0.95f, 21.2f), b2 = product(0.95f, 24.6f);
    const Range rsr = {{Q::Rsr},
                       {{"25", 25.0f, yes}, {"24.999998", below(25.0f), again},
                        {"2000", 2000.0f, yes}, {"2000.0001", above(2000.0f), again}}};
    const Range new_qn_bound = {{Q::new_Qn}, {{"20.140001", b1, yes}, {"20.140003", above(b1), again}}};

    std::vector<Probed> paths;
    // Every input question of each method and rule, then choice 1 and choice 2 after a
    // realisable design.
    for (const auto& [name, d] : {std::pair{"m1r1", menu::m1r1(typed_F)}, std::pair{"m1r2", menu::m1r2(typed_F)},
                                  std::pair{"m1r3", menu::m1r3(typed_F)}, std::pair{"m2", menu::m2a(typed_F)}}) {
        paths.push_back({name, then(input(d), {{Q::menu, "1"}, {Q::new_F, typed_F}}), all});
        paths.push_back({std::string(name) + "_choice2", choice2(d), after_menu});
    }
    // The menu and choice 2 after a failed design.
    paths.push_back({"m1_failed", choice2(menu::m1_fails(typed_F)), after_menu, true});
    paths.push_back({"m2_failed", choice2(menu::m2_fails(typed_F)), after_menu, true});
    // Q0 > 1.1 Qn, strictly.
    paths.push_back({"m1_qn_14_18", input(m1_qn_14_18),
                     {{{Q::Q01}, {{"15.400001", q1, again}, {"15.400002", above(q1), yes}}},
                      {{Q::Q02}, {{"19.800001", q2, again}, {"19.800003", above(q2), yes}}}}});
    paths.push_back({"m2_qn_14", input(m2_qn_14),
                     {{{Q::Q01, Q::Q02}, {{"15.400001", q1, again}, {"15.400002", above(q1), yes}}}}});
    // Rsr of rule 3.
    paths.push_back({"m1r3_Rvh_below_Rvyh", input(menu::m1r3(typed_F)), {rsr}});
    paths.push_back({"m1r3_Rvh_above_Rvyh", input(m1r3_swapped), {rsr}});
    // Choice 2: Qn <= 0.95 Q0; method 2 under both unloaded quality factors.
    paths.push_back({"m1_q0_small", choice2(m1_q0_small),
                     {{{Q::new_Qn1}, {{"20.140001", b1, yes}, {"20.140003", above(b1), again}}},
                      {{Q::new_Qn2}, {{"23.37", b2, yes}, {"23.370003", above(b2), again}}}}});
    paths.push_back({"m2_q01_small", choice2(m2_q01_small), {new_qn_bound}});
    paths.push_back({"m2_q02_small", choice2(m2_q02_small), {new_qn_bound}});
    return paths;
}

// ----- the cases

struct Case {
    std::string name;
    std::string path_name;
    Path path;
    std::size_t at;   // the question probed: path[at]
    Bound edge;
    bool fails;       // the path's design fails the realisability test
};

std::string test_name(const std::string& path, Q q, const Bound& b) {
    std::string name = path + "_" + name_of(q) + "_";
    for (const char* c = b.typed; *c != '\0'; ++c) name += (*c >= '0' && *c <= '9') ? *c : '_';
    name += b.verdict == Verdict::accepted ? "_accepted" : "_asked_again";
    return name;
}

// Every edge of every range at every place where a path asks for it, once: a path that
// begins like another one probes the shared questions only once.
std::vector<Case> cases() {
    std::vector<Case> all;
    std::set<std::string> seen;
    for (const Probed& p : probed_paths()) {
        for (std::size_t k = 0; k < p.path.size(); ++k) {
            for (const Range& r : p.ranges) {
                for (Q q : r.asked_by) {
                    if (q != p.path[k].q) continue;
                    for (const Bound& b : r.edges) {
                        std::string key;
                        for (std::size_t i = 0; i < k; ++i) key += p.path[i].answer + "\n";
                        key += b.typed;
                        if (!seen.insert(key).second) continue;
                        all.push_back({test_name(p.name, q, b), p.name, p.path, k, b, p.fails});
                    }
                }
            }
        }
    }
    return all;
}

// ----- one run of the whole main loop

struct Outcome {
    std::string out;
    std::vector<std::string> commands;
    int status = 0;
    Session s;
};

Outcome run(const std::vector<std::string>& answers) {
    std::string typed;
    for (const std::string& a : answers) typed += a + "\n";
    std::istringstream in(typed);
    std::ostringstream out, err;
    golden::MemoryPlatform platform;
    Console console(in, out, err, parvelo_linux);
    Outcome r;
    r.status = run_parvelo(console, platform, r.s);
    console.flush();
    r.out = out.str();
    r.commands = platform.commands;
    return r;
}

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }


std::string fixed(const std::string& typed, int width) {
    char field[32];
    std::snprintf(field, sizeof field, "%*.3f", width, static_cast<double>(parse_real(typed)));
    return field;
}

const std::string& answer_to(const Path& p, Q q) {
    for (const Asked& a : p) {
        if (a.q == q) return a.answer;
    }
    static const std::string none;
    return none;
}

// What the program shows after an accepted answer that does not start a calculation,
// up to the next question. `realisable`: the last calculation passed its test.
std::string shown_after(const Path& p, std::size_t k, float answer, bool realisable) {
    switch (p[k].q) {
        case Q::metod: return answer == 1 ? sc::rule_menu() : sc::empty + sc::ask_F;
        case Q::rule: return sc::empty + sc::empty + sc::ask_F;
        case Q::menu:
            if (answer == 5) return sc::end();
            if (!realisable) return sc::start();
            return sc::current_F + fixed(answer_to(p, Q::F), 12) + "\n" + sc::new_F;
        case Q::new_Qn1:
            return sc::empty + sc::current_Qn2 + fixed(answer_to(p, Q::Qn2), 11) + "\n" + sc::new_Qn2;
        default: return prompt_of(p[k + 1].q);
    }
}

class DialogueEdge : public ::testing::TestWithParam<Case> {};

TEST_P(DialogueEdge, Edge) {
    const Case& c = GetParam();
    const Q q = c.path[c.at].q;
    std::vector<std::string> answers;
    for (std::size_t i = 0; i < c.at; ++i) answers.push_back(c.path[i].answer);

    // the path reaches the question: the input ends at its prompt
    const Outcome before = run(answers);
    ASSERT_EQ(before.status, exit_input_ended) << before.out;
    ASSERT_TRUE(before.out.ends_with(prompt_of(q))) << before.out;
    // and, after a calculation, the menu knows how that calculation went
    if (q >= Q::menu) {
        ASSERT_EQ(before.s.flag_qmal, c.fails ? 1 : 0);
    }

    answers.push_back(c.edge.typed);
    const Outcome r = run(answers);
    ASSERT_TRUE(r.out.starts_with(before.out));
    const std::string shown = r.out.substr(before.out.size());
    const auto commands_before = static_cast<std::ptrdiff_t>(before.commands.size());
    const std::vector<std::string> commands(r.commands.begin() + commands_before, r.commands.end());
    const std::string line = sc::plain(sc::not_below_5);

    switch (c.edge.verdict) {
        case Verdict::asked_again:
            EXPECT_EQ(shown, prompt_of(q));
            EXPECT_TRUE(commands.empty());
            EXPECT_EQ(r.status, exit_input_ended);
            break;
        case Verdict::asked_again_after_line:
            EXPECT_EQ(shown, line + prompt_of(q));
            EXPECT_TRUE(commands.empty());
            EXPECT_EQ(r.status, exit_input_ended);
            break;
        case Verdict::accepted:
            EXPECT_EQ(bits(kept(r.s, q)), bits(c.edge.reads_as)) << "kept " << kept(r.s, q);
            if (calculates_next(q)) {
                // the calculation: its results or its message, then the menu
                EXPECT_FALSE(shown.starts_with(prompt_of(q)) || shown.starts_with(line)) << shown;
                EXPECT_TRUE(shown.ends_with(sc::menu())) << shown;
                EXPECT_EQ(r.status, exit_input_ended);
            } else {
                const bool realisable = before.s.flag_qmal == 0;
                EXPECT_EQ(shown, shown_after(c.path, c.at, c.edge.reads_as, realisable));
                EXPECT_EQ(r.status, q == Q::menu && c.edge.reads_as == 5 ? 0 : exit_input_ended);
            }
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogue, DialogueEdge, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// Answers with more than one comma, or a comma and a point, at the questions of method 2:
// the first comma is the decimal point and a second one ends the number; a comma after
// a point becomes a second point and leaves no number, which a question refuses as it
// refuses a value below its range.
std::vector<Case> comma_cases() {
    const Path p = input(menu::m2a(typed_F));
    const float no_number = std::numeric_limits<float>::quiet_NaN();
    const std::pair<Q, Bound> answers[] = {
        // question  typed     reads as    verdict
        {Q::F,       {"1,5,3", 1.5f,       yes}},
        {Q::F,       {"1.5,3", no_number,  again}},
        {Q::Qn,      {"1.5,3", no_number,  line_again}},
        {Q::Rvh,     {"1,,5",  1.0f,       yes}},
    };
    std::vector<Case> all;
    for (const auto& [question, b] : answers) {
        const Q q = question;
        const auto at = static_cast<std::size_t>(
            std::find_if(p.begin(), p.end(), [q](const Asked& a) { return a.q == q; }) - p.begin());
        all.push_back({test_name("m2_comma", q, b), "m2_comma", p, at, b, false});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Commas, DialogueEdge, ::testing::ValuesIn(comma_cases()),
                         [](const auto& info) { return info.param.name; });

// The questions that each path probes, in the order it asks them; a question that a
// path shares with an earlier path that begins the same way is probed on the earlier
// one only. An edit of a path, or a question named for a path that never asks it, that
// leaves cases out shows here, and so does a path that adds none.
TEST(DialogueEdges, EveryPathProbesTheQuestionsMeant) {
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> expected = {
        // path                   questions probed
        {"m1r1",                  "method_menu rule_menu F Qn1 Qn2 Q01 Q02 Rvh Rvyh Pvh menu new_F"},
        {"m1r1_choice2",          "new_Qn1 new_Qn2"},
        {"m1r2",                  "F Qn1 Qn2 Q01 Q02 Rvh Rvyh Pvh menu new_F"},
        {"m1r2_choice2",          "new_Qn1 new_Qn2"},
        {"m1r3",                  "F Qn1 Qn2 Q01 Q02 Rvh Rvyh Pvh menu new_F"},
        {"m1r3_choice2",          "new_Qn1 new_Qn2"},
        {"m2",                    "F Qn Q01 Q02 Rvh Rvyh Pvh menu new_F"},
        {"m2_choice2",            "new_Qn"},
        {"m1_failed",             "menu new_Qn1 new_Qn2"},
        {"m2_failed",             "menu new_Qn"},
        {"m1_qn_14_18",           "Q01 Q02"},
        {"m2_qn_14",              "Q01 Q02"},
        {"m1r3_Rvh_below_Rvyh",   "Rsr"},
        {"m1r3_Rvh_above_Rvyh",   "Rsr"},
        {"m1_q0_small",           "new_Qn1 new_Qn2"},
        {"m2_q01_small",          "new_Qn"},
        {"m2_q02_small",          "new_Qn"},
    };
    // clang-format on
    const std::vector<Case> all = cases();
    std::vector<std::pair<std::string, std::string>> probed;
    std::set<Q> questions;
    for (const Probed& p : probed_paths()) {
        std::string asked;
        std::size_t last = p.path.size();
        for (const Case& c : all) {
            if (c.path_name != p.name || c.at == last) continue;
            last = c.at;
            asked += (asked.empty() ? "" : " ") + std::string(name_of(c.path[c.at].q));
            questions.insert(c.path[c.at].q);
        }
        probed.push_back({p.name, asked});
    }
    EXPECT_EQ(probed, expected);
    // and every question of the dialogue is probed somewhere
    EXPECT_EQ(questions.size(), static_cast<std::size_t>(Q::new_Qn) + 1);
}

// Each edge is typed in at most 10 characters and reads as the value meant: a real as
// the 32-bit value, bit for bit, a menu answer as the whole number.
TEST(DialogueEdges, EveryTypedEdgeReadsAsTheValueMeant) {
    std::set<std::string> checked;
    for (const Probed& p : probed_paths()) {
        for (const Range& r : p.ranges) {
            for (const Bound& b : r.edges) {
                SCOPED_TRACE(b.typed);
                EXPECT_LE(std::strlen(b.typed), 10u);
                if (!r.asked_by.empty() && is_menu(r.asked_by.front())) {
                    const WholeAnswer w = parse_whole(b.typed);
                    EXPECT_EQ(w.kind, WholeAnswer::Kind::number);
                    EXPECT_EQ(static_cast<float>(w.value), b.reads_as);
                } else {
                    EXPECT_EQ(bits(parse_real(b.typed)), bits(b.reads_as));
                }
            }
        }
    }
}

// The bounds formed from other answers: the 32-bit product lies above the exact one, so
// the edges tell it from a product in wider arithmetic.
TEST(DialogueEdges, ProductBoundsRoundUp) {
    for (const auto& [a, b] : {std::pair{1.1f, 14.0f}, std::pair{1.1f, 18.0f}, std::pair{0.95f, 21.2f},
                               std::pair{0.95f, 24.6f}}) {
        const double exact = static_cast<double>(a) * static_cast<double>(b);
        EXPECT_GT(static_cast<double>(product(a, b)), exact) << a << " x " << b;
    }
}

}  // namespace
