// Every figure of every design in tests/golden/designs.h against the golden table
// tests/data/golden_designs.txt: the engine's values bit for bit, and the data
// files, the results screen, the report and the record byte for byte (by digest).
// One difference in any rounding of the calculation shows up here, named by design
// and figure; every difference is reported, not only the first.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "golden/designs.h"
#include "golden/figures.h"

namespace {

struct Expected {
    std::string value;
    std::string decimal;
    bool seen = false;
};

std::string trimmed(const std::string& s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    const std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string shown(const std::string& value, const std::string& decimal) {
    return decimal.empty() ? value : value + " (" + decimal + ")";
}

TEST(GoldenDesigns, EveryFigureOfEveryDesignMatchesTheTable) {
    const std::string path = std::string(PARVELO_TEST_DATA) + "/golden_designs.txt";
    std::ifstream table(path);
    ASSERT_TRUE(table) << "the golden table " << path << " is missing";

    // "<design> <figure> <value>  # <decimal>"
    std::map<std::pair<std::string, std::string>, Expected> expected;
    std::string line;
    int number = 0;
    while (std::getline(table, line)) {
        ++number;
        std::string decimal;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            decimal = trimmed(line.substr(hash + 1));
            line = line.substr(0, hash);
        }
        line = trimmed(line);
        if (line.empty()) continue;
        const std::size_t a = line.find(' ');
        const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        ASSERT_NE(b, std::string::npos) << path << ":" << number << ": not a figure line";
        const auto key = std::make_pair(line.substr(0, a), line.substr(a + 1, b - a - 1));
        const bool fresh = expected.emplace(key, Expected{trimmed(line.substr(b + 1)), decimal}).second;
        EXPECT_TRUE(fresh) << path << ":" << number << ": " << key.first << " " << key.second
                           << " is listed twice";
    }
    ASSERT_FALSE(expected.empty()) << "the golden table " << path << " lists no figure";

    std::set<std::string> names;
    int differences = 0;
    for (const golden::Design& d : golden::designs) {
        EXPECT_TRUE(names.insert(d.name).second) << d.name << ": the name is used twice";
        EXPECT_EQ(golden::refused_answer(d), "") << d.name << ": the dialogue refuses this answer";
        for (const golden::Figure& f : golden::figures_of(d)) {
            const auto it = expected.find({d.name, f.name});
            if (it == expected.end()) {
                ADD_FAILURE() << d.name << " " << f.name << ": produced, not in the table (actual "
                              << shown(f.value, f.decimal) << ")";
                ++differences;
                continue;
            }
            it->second.seen = true;
            if (it->second.value != f.value) {
                ADD_FAILURE() << d.name << " " << f.name << ": expected "
                              << shown(it->second.value, it->second.decimal) << ", actual "
                              << shown(f.value, f.decimal);
                ++differences;
            }
        }
    }
    for (const auto& [key, e] : expected) {
        if (!e.seen) {
            ADD_FAILURE() << key.first << " " << key.second
                          << ": in the table, no longer produced (expected " << shown(e.value, e.decimal)
                          << ")";
            ++differences;
        }
    }
    EXPECT_EQ(differences, 0) << "figures that differ from the golden table";
}

}  // namespace
