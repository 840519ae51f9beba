// The 80 x 25 text screen as cells of a code page 437 character and a PC colour attribute.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vtl {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenColumns = 80;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 7;
    bool operator==(const Cell&) const = default;
};

using CellGrid = std::array<Cell, ScreenRows * ScreenColumns>;

inline Cell& CellAt(CellGrid& grid, int row, int column) {
    return grid[(row - 1) * ScreenColumns + (column - 1)];
}
inline const Cell& CellAt(const CellGrid& grid, int row, int column) {
    return grid[(row - 1) * ScreenColumns + (column - 1)];
}
// The characters of one row (1-based) as raw code page 437 bytes.
std::string RowBytes(const CellGrid& grid, int row);

}  // namespace vtl
