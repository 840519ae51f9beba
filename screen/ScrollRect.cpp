#include <algorithm>
#include <utility>

#include "screen/Screen.h"

namespace vtl {

namespace {

bool OnScreen(int row, int column) {
    return row >= 1 && row <= ScreenRows && column >= 1 && column <= ScreenColumns;
}

bool CursorAllowed(const Screen& screen, int row, int column) {
    bool rowOk = (row >= screen.WindowTop() && row <= screen.WindowBottom()) || row == ScreenRows;
    return rowOk && column >= 1 && column <= ScreenColumns;
}

}  // namespace

void ScrollRect(Screen& screen, int left, int top, int right, int bottom, int lines) {
    // The blank attribute and the cursor come from (top, left) as given, before any swap.
    // The cursor can only be placed where MoveCursor allows it; elsewhere it stays put.
    if (CursorAllowed(screen, top, left)) screen.MoveCursor(top, left);
    CellGrid& cells = screen.Cells();
    auto attr = OnScreen(top, left) ? CellAt(cells, top, left).attr
                                    : static_cast<std::uint8_t>(screen.Attribute());
    Cell blank{' ', attr};

    if (left >= right) std::swap(left, right);
    if (top >= bottom) std::swap(top, bottom);
    left = std::max(left, 1);
    right = std::min(right, ScreenColumns);
    top = std::max(top, 1);
    bottom = std::min(bottom, ScreenRows);
    if (left > right || top > bottom) return;

    int height = bottom - top + 1;
    // Zero (or a count that covers the rectangle) blanks it whole.
    int shift = (lines <= 0 || lines >= height) ? height : lines;
    for (int row = top; row <= bottom; ++row) {
        int from = row + shift;
        for (int column = left; column <= right; ++column)
            CellAt(cells, row, column) = from <= bottom ? CellAt(cells, from, column) : blank;
    }
}

}  // namespace vtl
