// Every figure of every design in tests/golden/designs.h against the golden table
// tests/data/golden_designs.txt: the engine's values bit for bit, and the data
// files, the results screen, the report and the record byte for byte (by digest).
// One difference in any rounding of the calculation shows up here, named by design
// and figure; every difference is reported, not only the first.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "golden/designs.h"
#include "golden/figure_table.h"
#include "golden/figures.h"

namespace {

using golden::shown;

TEST(GoldenDesigns, EveryFigureOfEveryDesignMatchesTheTable) {
    const std::string path = std::string(PARVELO_TEST_DATA) + "/golden_designs.txt";
    std::vector<std::string> faults;
    golden::FigureTable expected = golden::read_figure_table(path, faults);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    ASSERT_FALSE(expected.empty());

    std::set<std::string> names;
    std::set<std::pair<std::string, std::string>> seen;
    int differences = 0;
    for (const golden::Design& d : golden::designs) {
        EXPECT_TRUE(names.insert(d.name).second) << d.name << ": the name is used twice";
        EXPECT_EQ(golden::refused_answer(d), "") << d.name << ": the dialogue refuses this answer";
        const std::map<std::string, golden::ExpectedFigure>& listed = expected[d.name];
        for (const golden::Figure& f : golden::figures_of(d)) {
            const auto it = listed.find(f.name);
            if (it == listed.end()) {
                ADD_FAILURE() << d.name << " " << f.name << ": produced, not in the table (actual "
                              << shown(f.value, f.decimal) << ")";
                ++differences;
                continue;
            }
            seen.insert({d.name, f.name});
            if (it->second.value != f.value) {
                ADD_FAILURE() << d.name << " " << f.name << ": expected "
                              << shown(it->second.value, it->second.decimal) << ", actual "
                              << shown(f.value, f.decimal);
                ++differences;
            }
        }
    }
    for (const auto& [design, figures] : expected) {
        for (const auto& [figure, e] : figures) {
            if (seen.count({design, figure}) == 0) {
                ADD_FAILURE() << design << " " << figure << ": in the table, no longer produced (expected "
                              << shown(e.value, e.decimal) << ")";
                ++differences;
            }
        }
    }
    EXPECT_EQ(differences, 0) << "figures that differ from the golden table";
}

}  // namespace
