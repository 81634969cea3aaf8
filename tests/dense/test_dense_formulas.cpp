// The design formulas and the calculation's grid over dense grids of typed inputs,
// against the tables tests/data/dense_<routine>.txt: every row's digest of every
// figure must match. A difference names the routine, the row's input, the row's
// inner inputs and each figure that differs.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dense/dense_tables.h"

namespace {

// One line of the table file: its digest strings as written there, and whether a computed row with
// the same key has been compared against it, so rows no longer produced can be found afterwards.
struct Expected {
    std::vector<std::string> digests;
    bool seen = false;
};

class DenseFormulas : public testing::TestWithParam<const char*> {};

TEST_P(DenseFormulas, EveryRowMatchesTheTable) {
    const dense::Table* table = dense::table_of(GetParam());
    ASSERT_NE(table, nullptr);
    const std::string path = std::string(PARVELO_TEST_DATA) + "/" + table->file;
    std::ifstream file(path);
    ASSERT_TRUE(file) << "the table " << path << " is missing";

    // "figures <name>...", then "<key> <digest>..."
    std::vector<std::string> figures;
    std::map<std::string, Expected> expected;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        // Blank lines and lines that begin with '#' (the file's heading) are skipped.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::vector<std::string> rest;
        for (std::string w; words >> w;) rest.push_back(w);
        if (key == "figures") {
            figures = rest;
            continue;
        }
        ASSERT_EQ(rest.size(), table->figures.size())
            << path << ":" << number << ": not a row of " << table->figures.size() << " digests";
        // emplace returns false when the key is already in the map, so a key that is listed twice
        // fails the test instead of silently replacing the first row.
        ASSERT_TRUE(expected.emplace(key, Expected{rest}).second)
            << path << ":" << number << ": the key " << key << " is listed twice";
    }
    // Checked only after the whole file is read, so a missing "figures" line, or figures in
    // another order, fails here even if every row has the right number of digests.
    ASSERT_EQ(figures, table->figures) << path << ": the figures of the table are not those of "
                                       << table->routine;

    // Only the first 12 differing rows are reported in detail; the counts and key ranges in the
    // summary still cover every row.
    constexpr int shown_rows = 12;
    int differing_rows = 0;
    std::vector<int> differing(table->figures.size(), 0);
    std::vector<std::string> first_key(table->figures.size()), last_key(table->figures.size());
    for (std::size_t i = 0; i < table->rows; ++i) {
        const dense::Row row = table->row(i);
        const auto it = expected.find(row.key);
        if (it == expected.end()) {
            ADD_FAILURE() << table->routine << ", " << table->key << " " << row.key
                          << ": computed, not in the table " << table->file;
            continue;
        }
        it->second.seen = true;
        std::string figures_that_differ;
        // Each row in the map has exactly table->figures.size() digests (enforced while reading),
        // so index k addresses the file's digest for the same figure.
        for (std::size_t k = 0; k < row.digests.size(); ++k) {
            const std::string today = dense::hex(row.digests[k]);
            // The digests are compared as text, so the file must write each digest exactly as hex
            // writes it.
            if (today == it->second.digests[k]) continue;
            figures_that_differ += "\n  figure " + table->figures[k] + ": table " + it->second.digests[k] +
                                   ", today " + today;
            // The post-increment sets first_key only on a figure's first difference. For example,
            // if rows 3 and 7 differ in figure k, the count is 2 and the range runs from row 3's
            // key to row 7's key, in row order.
            if (differing[k]++ == 0) first_key[k] = row.key;
            last_key[k] = row.key;
        }
        if (figures_that_differ.empty()) continue;
        if (++differing_rows <= shown_rows) {
            ADD_FAILURE() << table->routine << ", " << table->key << " " << row.key << ":"
                          << figures_that_differ << "\n  inner inputs: " << row.inner;
        }
    }
    // Rows in the file that no computed key matched were never marked as seen.
    for (const auto& [key, e] : expected) {
        if (!e.seen) ADD_FAILURE() << table->routine << ", " << table->key << " " << key
                                   << ": in the table " << table->file << ", no longer computed";
    }
    if (differing_rows > 0) {
        std::string summary;
        for (std::size_t k = 0; k < differing.size(); ++k) {
            if (differing[k] == 0) continue;
            summary += "\n  " + table->figures[k] + ": " + std::to_string(differing[k]) + " rows, " +
                       table->key + " " + first_key[k] + " .. " + last_key[k];
        }
        ADD_FAILURE() << table->routine << ": " << differing_rows << " of " << table->rows
                      << " rows differ from " << table->file << " (the first " << shown_rows
                      << " shown above); by figure:" << summary;
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, DenseFormulas,
                         testing::Values("qkritich", "element1", "element2", "delta", "sweep_window",
                                         "kept_points"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Each instance is named after its routine, for example ".../delta",
                             // so one table can be chosen with a gtest filter.
                             return std::string(info.param);
                         });

}  // namespace
