// One screen row as a test expects it: characters and attributes, built from a background and
// the texts written at their columns, compared cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/Cells.h"

namespace vtl::test {

inline constexpr std::uint8_t GreyOnBlue = 23;    // ordinary text
inline constexpr std::uint8_t BlackOnGrey = 112;  // the bars
inline const std::string FullBlock(1, '\xDB');
inline const std::string Degree(1, '\xF8');

class ExpectedRow {
public:
    ExpectedRow(char fill, std::uint8_t attr) {
        cells_.fill(Cell{static_cast<std::uint8_t>(fill), attr});
    }

    ExpectedRow& Put(int column, const std::string& text, std::uint8_t attr) {
        for (std::size_t i = 0; i < text.size(); ++i)
            cells_[column - 1 + i] = Cell{static_cast<std::uint8_t>(text[i]), attr};
        return *this;
    }

    // Every differing cell is reported with its column.
    void Check(const CellGrid& grid, int row) const {
        for (int column = 1; column <= ScreenColumns; ++column) {
            const Cell& got = CellAt(grid, row, column);
            const Cell& want = cells_[column - 1];
            EXPECT_EQ(got.ch, want.ch) << "row " << row << " column " << column;
            EXPECT_EQ(got.attr, want.attr) << "row " << row << " column " << column;
        }
    }

private:
    std::array<Cell, ScreenColumns> cells_;
};

}  // namespace vtl::test
