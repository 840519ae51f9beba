#include "screen/Screen.h"

#include "util/Error.h"

namespace vtl {

int ColorAttribute(int foreground, int background) {
    return (background & 7) * 16 + (foreground & 16) * 8 + (foreground & 15);
}

void Screen::SetTextWindow(int top, int bottom) {
    if (top < 1 || top > bottom || bottom > ScreenRows) RaiseError(err::InvalidArgument);
    top_ = top;
    bottom_ = bottom;
    row_ = top;
    column_ = 1;
    pendingWrap_ = false;
}

void Screen::MoveCursor(int row, int column) {
    bool rowOk = (row >= top_ && row <= bottom_) || row == ScreenRows;
    if (!rowOk || column < 1 || column > ScreenColumns) RaiseError(err::InvalidArgument);
    row_ = row;
    column_ = column;
    pendingWrap_ = false;
}

void Screen::SetColors(int foreground, int background) {
    fg_ = foreground;
    bg_ = background;
}

void Screen::ClearWindow() {
    Cell blank{' ', static_cast<std::uint8_t>(Attribute())};
    for (int row = top_; row <= bottom_; ++row)
        for (int column = 1; column <= ScreenColumns; ++column)
            CellAt(Cells(), row, column) = blank;
    row_ = top_;
    column_ = 1;
    pendingWrap_ = false;
}

void Screen::PutText(const std::string& text) {
    auto attr = static_cast<std::uint8_t>(Attribute());
    for (char c : text) {
        if (pendingWrap_) {
            pendingWrap_ = false;
            Advance();
        }
        CellAt(Cells(), row_, column_) = Cell{static_cast<std::uint8_t>(c), attr};
        if (column_ == ScreenColumns)
            pendingWrap_ = true;  // the last cell of the last row must not scroll yet
        else
            ++column_;
    }
}

void Screen::EndLine() {
    // A pending wrap and the line end are the same move.
    pendingWrap_ = false;
    Advance();
}

void Screen::PrintAt(int row, int column, const std::string& text) {
    MoveCursor(row, column);
    PutText(text);
}

void Screen::EraseCell(int row, int column) {
    PrintAt(row, column, " ");
    MoveCursor(row, column);
}

// To column 1 of the next row. From the window's bottom row, or from row 25 below the
// window, the window scrolls and the cursor lands on its (now blank) bottom row.
void Screen::Advance() {
    column_ = 1;
    if (row_ < bottom_) {
        ++row_;
        return;
    }
    ScrollWindowUp();
    row_ = bottom_;
}

void Screen::ScrollWindowUp() {
    CellGrid& cells = Cells();
    for (int row = top_; row < bottom_; ++row)
        for (int column = 1; column <= ScreenColumns; ++column)
            CellAt(cells, row, column) = CellAt(cells, row + 1, column);
    Cell blank{' ', static_cast<std::uint8_t>(Attribute())};
    for (int column = 1; column <= ScreenColumns; ++column) CellAt(cells, bottom_, column) = blank;
}

}  // namespace vtl
