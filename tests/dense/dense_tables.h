#pragma once
// Bit-exact tables of the design formulas and of the calculation's grid, over dense
// grids of the inputs that the dialogue accepts. A routine whose result comes from a
// few rounded operations changes, when one rounding changes, only where an
// intermediate value crosses a power of two or loses its last bit; a handful of
// designs does not show that, a dense grid does.
//
// Each table belongs to one routine and has one row per value of its row input (a
// loaded quality factor as typed, or a band of frequencies). A row holds one digest
// per output figure: the 32-bit patterns of that figure over all of the row's inner
// inputs, in a fixed order. The test compares the rows with the files
// tests/data/dense_<routine>.txt; write_dense_tables writes those files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dense {

struct Row {
    std::string key;                     // the row input as the table writes it
    std::string inner;                   // the row's inner inputs, in words
    std::vector<std::uint32_t> digests;  // one per figure of the table, 24 bits each
};

struct Table {
    std::string routine;               // the routine under test
    std::string file;                  // its file in tests/data
    std::string key;                   // what a row key stands for
    std::vector<std::string> figures;  // the figures, in the order of a row's digests
    std::vector<std::string> about;    // what the rows cover, for the file's heading
    std::size_t rows;
    Row (*row)(std::size_t index);
};

// The six tables: qkritich, element1, element2, delta, sweep_window, kept_points.
const std::vector<Table>& tables();

// The table of one routine; nullptr for an unknown name.
const Table* table_of(const std::string& routine);

// A digest as the table writes it: 6 hexadecimal digits.
std::string hex(std::uint32_t digest);

}  // namespace dense
