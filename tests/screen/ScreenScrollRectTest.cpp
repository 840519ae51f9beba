/*
 * Checks ScrollRect, which moves the rows of a rectangle up and blanks those freed at its bottom.
 * Its numbers are the first corner's column and row, the second corner's column and row, and the
 * line count. Rows are filled with their own digit, so the text read back tells where each one
 * came from. The tests also follow the cursor, which goes to the first corner if the text window
 * allows it.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/Screen.h"
#include "tests/ui/FakePlatform.h"

namespace vtl {
namespace {

// Rows 1-8 hold "1111...", "2222...", ...; the rectangle's first cell carries attribute 0x1E,
// the rest 0x07, so the blank attribute shows where it was read.
class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows above 9 get a dot, since '0' + row is a digit only up to 9.
        for (int row = 1; row <= ScreenRows; ++row)
            for (int column = 1; column <= ScreenColumns; ++column)
                CellAt(platform_.Cells(), row, column) =
                    Cell{static_cast<std::uint8_t>(row <= 9 ? '0' + row : '.'), 0x07};
        CellAt(platform_.Cells(), 2, 3).attr = 0x1E;
        screen_.SetTextWindow(1, 12);
    }
    std::string Row(int row) const { return RowBytes(platform_.Cells(), row); }
    // Columns 3-6 of a row.
    std::string Inside(int row) const { return Row(row).substr(2, 4); }
    // Covers the rows directly above and below the rectangle, and columns 1-2 and 7-80 beside it,
    // so a scroll that is one cell too wide or too high is caught.
    void ExpectOutsideUntouched() {
        EXPECT_EQ(Row(1), std::string(80, '1'));
        EXPECT_EQ(Row(6), std::string(80, '6'));
        for (int row = 2; row <= 5; ++row) {
            std::string text = Row(row);
            EXPECT_EQ(text.substr(0, 2), std::string(2, '0' + row)) << row;
            EXPECT_EQ(text.substr(6), std::string(74, '0' + row)) << row;
        }
    }

    test::FakePlatform platform_;
    Screen screen_{platform_};
};

TEST_F(ScrollRectTest, MovesRowsUpAndBlanksTheFreedRowsInTheFirstCellsAttribute) {
    ScrollRect(screen_, 3, 2, 6, 5, 1);
    EXPECT_EQ(Inside(2), "3333");
    EXPECT_EQ(Inside(4), "5555");
    EXPECT_EQ(Inside(5), "    ");
    // The blank attribute must be read before the rows move, because afterwards the first cell
    // holds 0x07 from row 3.
    EXPECT_EQ(CellAt(platform_.Cells(), 5, 3).attr, 0x1E);
    EXPECT_EQ(CellAt(platform_.Cells(), 5, 6).attr, 0x1E);
    EXPECT_EQ(CellAt(platform_.Cells(), 2, 3).attr, 0x07);  // moved up from row 3
    ExpectOutsideUntouched();
    EXPECT_EQ(screen_.CursorRow(), 2);
    EXPECT_EQ(screen_.CursorColumn(), 3);
}

TEST_F(ScrollRectTest, CountOfZeroOrTheHeightOrMoreBlanksTheRectangle) {
    // The rectangle is four rows high, so 4 is the smallest positive count that leaves nothing to
    // move. Zero means blank it all, not do nothing.
    for (int lines : {0, 4, 5, 300}) {
        SCOPED_TRACE(lines);
        SetUp();
        ScrollRect(screen_, 3, 2, 6, 5, lines);
        for (int row = 2; row <= 5; ++row) {
            EXPECT_EQ(Inside(row), "    ") << row;
            EXPECT_EQ(CellAt(platform_.Cells(), row, 4).attr, 0x1E) << row;
        }
        ExpectOutsideUntouched();
    }
    SetUp();
    // Three is the largest count that still keeps a row: row 5 moves to row 2 and the other three
    // are blanked.
    ScrollRect(screen_, 3, 2, 6, 5, 3);
    EXPECT_EQ(Inside(2), "5555");
    EXPECT_EQ(Inside(3), "    ");
}

TEST_F(ScrollRectTest, ReversedCornersScrollTheSameRectangle) {
    // The corner given first is now column 6, row 5. Its own attribute tells it from the top left
    // cell, which carries 0x1E.
    CellAt(platform_.Cells(), 5, 6).attr = 0x2F;
    ScrollRect(screen_, 6, 5, 3, 2, 2);
    EXPECT_EQ(Inside(2), "4444");
    EXPECT_EQ(Inside(3), "5555");
    EXPECT_EQ(Inside(4), "    ");
    EXPECT_EQ(Inside(5), "    ");
    // The blank attribute and the cursor come from the first corner as given.
    EXPECT_EQ(CellAt(platform_.Cells(), 4, 3).attr, 0x2F);
    ExpectOutsideUntouched();
    EXPECT_EQ(screen_.CursorRow(), 5);
    EXPECT_EQ(screen_.CursorColumn(), 6);
}

TEST_F(ScrollRectTest, MonitorScrollKeepsTheRowsBelowAndTheCursorOnTheFirstCell) {
    screen_.MoveCursor(9, 40);
    ScrollRect(screen_, 1, 1, 80, 4, 1);
    EXPECT_EQ(Row(1), std::string(80, '2'));
    EXPECT_EQ(Row(3), std::string(80, '4'));
    EXPECT_EQ(Row(4), std::string(80, ' '));
    EXPECT_EQ(Row(5), std::string(80, '5'));
    EXPECT_EQ(screen_.CursorRow(), 1);
    EXPECT_EQ(screen_.CursorColumn(), 1);
}

TEST_F(ScrollRectTest, CursorStaysWhereItWasWhenTheFirstCellIsOutsideTheWindow) {
    screen_.SetTextWindow(15, 22);
    screen_.MoveCursor(18, 7);
    // The scroll itself ignores the text window: rows 2-5 move although the window is rows 15-22.
    // Only the cursor is bound by it.
    ScrollRect(screen_, 3, 2, 6, 5, 1);
    EXPECT_EQ(Inside(2), "3333");
    EXPECT_EQ(screen_.CursorRow(), 18);
    EXPECT_EQ(screen_.CursorColumn(), 7);
}

}  // namespace
}  // namespace vtl
