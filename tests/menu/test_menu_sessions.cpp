// Every figure of every menu session in tests/menu/sessions.h against the golden table
// tests/data/golden_menu_sessions.txt: the engine's values bit for bit, and the
// screen, the data files and each report appended byte for byte (by digest), for
// every calculation of the session. A menu choice that starts from the wrong one of
// F and Fsave shows up here, named by session, calculation and figure; every
// difference is reported, not only the first.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/sub.h"
#include "golden/figure_table.h"
#include "menu/session_figures.h"
#include "menu/sessions.h"

namespace menu {

// A session is shown by its name in the test's messages.
void PrintTo(const MenuSession& session, std::ostream* os) { *os << session.name; }

}  // namespace menu

namespace {

// session -> figure -> expected value
using Table = golden::FigureTable;
using golden::shown;

std::string path() { return std::string(PARVELO_TEST_DATA) + "/golden_menu_sessions.txt"; }

const Table& golden_table() {
    static std::vector<std::string> faults;
    static const Table table = golden::read_figure_table(path(), faults);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    return table;
}

std::string where(const std::string& session, const std::string& figure) {
    const menu::FigurePlace place = menu::place_of(figure);
    return "session " + session + ", " + place.step + ", figure " + place.figure;
}

class MenuPath : public testing::TestWithParam<menu::MenuSession> {};

TEST_P(MenuPath, EveryFigureOfEveryCalculationMatchesTheTable) {
    const menu::MenuSession& session = GetParam();
    const Table& table = golden_table();
    const auto listed = table.find(session.name);
    ASSERT_NE(listed, table.end()) << "session " << session.name << " is not in the golden table "
                                   << path();
    const std::map<std::string, golden::ExpectedFigure>& expected = listed->second;

    std::set<std::string> seen;
    int differences = 0;
    for (const golden::Figure& f : menu::figures_of(session)) {
        EXPECT_TRUE(seen.insert(f.name).second) << where(session.name, f.name) << ": produced twice";
        const auto it = expected.find(f.name);
        if (it == expected.end()) {
            ADD_FAILURE() << where(session.name, f.name) << ": produced, not in the table (actual "
                          << shown(f.value, f.decimal) << ")";
            ++differences;
            continue;
        }
        if (it->second.value != f.value) {
            ADD_FAILURE() << where(session.name, f.name) << ": expected "
                          << shown(it->second.value, it->second.decimal) << ", actual "
                          << shown(f.value, f.decimal);
            ++differences;
        }
    }
    for (const auto& [figure, e] : expected) {
        if (seen.count(figure) == 0) {
            ADD_FAILURE() << where(session.name, figure) << ": in the table, no longer produced (expected "
                          << shown(e.value, e.decimal) << ")";
            ++differences;
        }
    }
    EXPECT_EQ(differences, 0) << "figures of session " << session.name
                              << " that differ from the golden table";
}

// The point of the sessions: every frequency they type, at the input and at choice 1,
// comes back from hertz as another value in MHz, which in turn gives another value in
// Hz. F and Fsave then differ after every realisable calculation, and so does the
// calculation that starts from the one or the other.
TEST_P(MenuPath, EveryTypedFrequencyChangesInItsRoundTrip) {
    const menu::MenuSession& session = GetParam();
    int typed = 0;
    for (const menu::Step& st : session.steps) {
        if (st.typed_frequency.empty()) continue;
        ++typed;
        const float m = parse_real(st.typed_frequency);
        const float h1 = m * 1000000.0f;
        const float m2 = h1 * 1e-6f;
        const float h2 = m2 * 1000000.0f;
        EXPECT_NE(m2, m) << st.typed_frequency << " MHz comes back unchanged";
        EXPECT_NE(h2, h1) << st.typed_frequency << " MHz comes back as " << m2
                          << " MHz, which gives the same value in Hz";
    }
    EXPECT_GT(typed, 0);
}

std::vector<menu::MenuSession> sessions() { return menu::menu_sessions(); }

INSTANTIATE_TEST_SUITE_P(Golden, MenuPath, testing::ValuesIn(sessions()),
                         [](const testing::TestParamInfo<menu::MenuSession>& info) {
                             return info.param.name;
                         });

TEST(MenuSessions, TheTableListsEverySessionAndNoOther) {
    std::set<std::string> names;
    for (const menu::MenuSession& s : menu::menu_sessions()) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name << ": the name is used twice";
    }
    for (const auto& [session, figures] : golden_table()) {
        EXPECT_EQ(names.count(session), 1u) << "session " << session
                                            << " is in the golden table but not in sessions.h";
    }
}

}  // namespace
