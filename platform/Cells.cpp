/*
 * Copies the characters of one screen row into a string of ScreenColumns bytes, without the
 * attributes.
 */
#include "platform/Cells.h"

namespace vtl {

std::string RowBytes(const CellGrid& grid, int row) {
    std::string bytes;
    bytes.reserve(ScreenColumns);
    for (int column = 1; column <= ScreenColumns; ++column) {
        bytes += static_cast<char>(CellAt(grid, row, column).ch);
    }
    return bytes;
}

}  // namespace vtl
