/*
 * Checks the text screen: colours, the text window, cursor rules, wrapping, scrolling, printed
 * items and saved images. Output goes from the screen's calls into the fake platform's cell grid,
 * where tests read it back. Much of it turns on the pending wrap: after a character in column 80
 * the cursor's row stays and Column() reads 81, and the move to the next row waits for what
 * follows. Scrolling is confined to the text window, so rows outside it are checked for the
 * original 'x'.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/Screen.h"
#include "support/Errors.h"
#include "tests/ui/FakePlatform.h"
#include "util/Error.h"

namespace vtl {
namespace {

using test::RaisedCode;

class ScreenTest : public ::testing::Test {
protected:
    // Every cell starts as 'x' in attribute 0x4E so untouched cells stand out.
    void SetUp() override { platform_.Cells().fill(Cell{'x', 0x4E}); }
    std::string Row(int row) const { return RowBytes(platform_.Cells(), row); }
    const Cell& At(int row, int column) { return CellAt(platform_.Cells(), row, column); }

    test::FakePlatform platform_;
    Screen screen_{platform_};
};

TEST(ColorAttributeTest, CombinesForegroundBlinkAndBackground) {
    // The foreground's low four bits stay in place, its bit 16 becomes blinking (128), and the
    // background is multiplied by 16. So 20 on 1 is 4 + 128 + 16 = 148, and 31 on 7 is 15 + 128 +
    // 112 = 255.
    EXPECT_EQ(ColorAttribute(0, 7), 112);
    EXPECT_EQ(ColorAttribute(7, 1), 23);
    EXPECT_EQ(ColorAttribute(20, 1), 148);  // red on blue, blinking
    EXPECT_EQ(ColorAttribute(15, 0), 15);
    EXPECT_EQ(ColorAttribute(31, 7), 255);
    EXPECT_EQ(ColorAttribute(7, 9), 23);  // only the low three bits of the background
}

TEST_F(ScreenTest, TextWindowOutsideTheScreenRaisesInvalidArgument) {
    struct Case {
        int top, bottom;
    };
    // The cases are a top above the screen, a top below the bottom, a bottom past row 25, and both
    // past it.
    for (Case c : {Case{0, 5}, Case{-1, 3}, Case{6, 5}, Case{1, 26}, Case{26, 26}}) {
        SCOPED_TRACE(std::to_string(c.top) + ".." + std::to_string(c.bottom));
        // A known window and cursor are set before each case, so the checks below show that a
        // refused call changes neither.
        screen_.SetTextWindow(15, 22);
        screen_.MoveCursor(18, 7);
        EXPECT_EQ(RaisedCode([&] { screen_.SetTextWindow(c.top, c.bottom); }),
                  err::InvalidArgument);
        EXPECT_EQ(screen_.WindowTop(), 15);
        EXPECT_EQ(screen_.WindowBottom(), 22);
        EXPECT_EQ(screen_.CursorRow(), 18);
    }
}

TEST_F(ScreenTest, TextWindowHomesTheCursorToItsTopRow) {
    screen_.MoveCursor(10, 40);
    // A window of one row is allowed, and it may be the last row of the screen.
    screen_.SetTextWindow(25, 25);
    EXPECT_EQ(screen_.CursorRow(), 25);
    EXPECT_EQ(screen_.CursorColumn(), 1);
    screen_.SetTextWindow(15, 22);
    EXPECT_EQ(screen_.CursorRow(), 15);
    EXPECT_EQ(screen_.CursorColumn(), 1);
    screen_.SetTextWindow();
    EXPECT_EQ(screen_.WindowTop(), 1);
    EXPECT_EQ(screen_.WindowBottom(), 25);
    EXPECT_EQ(screen_.CursorRow(), 1);
}

TEST_F(ScreenTest, CursorMustStayInsideTheWindowOrOnTheLastRow) {
    screen_.SetTextWindow(15, 22);
    struct Case {
        int row, column, code;
    };
    // Code 0 stands for a move that succeeds. Row 25 is allowed although the window ends at 22,
    // but row 23 is not, and neither are columns 0 and 81.
    for (Case c : {Case{15, 1, 0}, Case{22, 80, 0}, Case{25, 1, 0}, Case{14, 1, 5}, Case{23, 1, 5},
                   Case{1, 1, 5}, Case{26, 1, 5}, Case{15, 0, 5}, Case{15, 81, 5}}) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        screen_.MoveCursor(20, 5);
        EXPECT_EQ(RaisedCode([&] { screen_.MoveCursor(c.row, c.column); }), c.code);
        EXPECT_EQ(screen_.CursorRow(), c.code ? 20 : c.row);
        EXPECT_EQ(screen_.CursorColumn(), c.code ? 5 : c.column);
    }
    // The position is checked before output starts, so a refused PrintAt leaves row 12 as it was.
    EXPECT_EQ(RaisedCode([&] { screen_.PrintAt(12, 1, "no"); }), err::InvalidArgument);
    EXPECT_EQ(Row(12), std::string(80, 'x'));
}

TEST_F(ScreenTest, OutputStoresEveryByteAsAGlyphInTheCurrentColours) {
    screen_.SetColors(20, 1);
    // The braces build the string from single characters, which keeps the '\0' inside it. A plain
    // literal would end there.
    std::string text{'A', '\a', '\n', '\r', '\0', '\t', static_cast<char>(248), 'z'};
    screen_.PrintAt(5, 10, text);
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        // The cast is needed where char is signed: 248 would otherwise be a negative number and
        // never equal the cell's byte.
        EXPECT_EQ(At(5, 10 + i).ch, static_cast<std::uint8_t>(text[i])) << i;
        EXPECT_EQ(At(5, 10 + i).attr, 148) << i;
    }
    EXPECT_EQ(At(5, 18).ch, 'x');
    EXPECT_EQ(screen_.CursorRow(), 5);
    EXPECT_EQ(screen_.CursorColumn(), 18);
    EXPECT_EQ(screen_.Column(), 18);
    EXPECT_EQ(Row(6), std::string(80, 'x'));
}

TEST_F(ScreenTest, TextPastColumn80WrapsOnlyWhenTheNextCharacterComes) {
    screen_.PrintAt(5, 75, "abcdef");
    EXPECT_EQ(Row(5).substr(74), "abcdef");
    EXPECT_EQ(screen_.CursorRow(), 5);
    // Column() shows the wrap as 81 while the row stays 5. Only the "g" below moves to row 6, and
    // it then leaves the column at 2.
    EXPECT_EQ(screen_.Column(), 81);
    EXPECT_EQ(Row(6), std::string(80, 'x'));
    screen_.PutText("g");
    EXPECT_EQ(At(6, 1).ch, 'g');
    EXPECT_EQ(screen_.CursorRow(), 6);
    EXPECT_EQ(screen_.Column(), 2);
}

TEST_F(ScreenTest, LastCellOfTheWindowDoesNotScrollButTheNextCharacterDoes) {
    screen_.SetTextWindow(15, 22);
    screen_.SetColors(0, 7);
    // The eight rows get the letters a to h, 80 of each, so a scroll shows as a shift of letters.
    // Filling row 22 to its last cell must not scroll yet.
    for (int row = 15; row <= 22; ++row) screen_.PrintAt(row, 1, std::string(80, 'a' + row - 15));
    EXPECT_EQ(Row(22), std::string(80, 'h'));
    EXPECT_EQ(screen_.CursorRow(), 22);
    EXPECT_EQ(screen_.Column(), 81);
    EXPECT_EQ(Row(15), std::string(80, 'a'));

    screen_.SetColors(14, 1);
    // The pending wrap is carried out first: the window moves up, row 22 is blanked, and then the
    // "!" lands in its first column.
    screen_.PutText("!");
    for (int row = 15; row <= 21; ++row)
        EXPECT_EQ(Row(row), std::string(80, 'b' + row - 15)) << row;
    EXPECT_EQ(Row(22), "!" + std::string(79, ' '));
    EXPECT_EQ(At(22, 1).attr, ColorAttribute(14, 1));
    EXPECT_EQ(At(22, 80).attr, ColorAttribute(14, 1));  // blanked in the current colours
    EXPECT_EQ(screen_.CursorRow(), 22);
    EXPECT_EQ(screen_.Column(), 2);
    EXPECT_EQ(Row(14), std::string(80, 'x'));
    EXPECT_EQ(Row(23), std::string(80, 'x'));
    EXPECT_EQ(Row(1), std::string(80, 'x'));
}

TEST_F(ScreenTest, EndingALineOnTheBottomRowScrollsOnlyTheWindow) {
    screen_.SetTextWindow(15, 22);
    screen_.PrintAt(15, 1, "lost");
    screen_.PrintAt(16, 1, "kept");
    screen_.PrintAt(22, 3, "bottom");
    screen_.SetColors(7, 1);
    screen_.EndLine();
    EXPECT_EQ(Row(15).substr(0, 4), "kept");
    // The text started in column 3, so two of the original 'x' cells travel up with it.
    EXPECT_EQ(Row(21).substr(0, 8), "xxbottom");
    EXPECT_EQ(Row(22), std::string(80, ' '));
    EXPECT_EQ(At(22, 40).attr, 23);
    EXPECT_EQ(screen_.CursorRow(), 22);
    EXPECT_EQ(screen_.CursorColumn(), 1);
    EXPECT_EQ(Row(14), std::string(80, 'x'));
    EXPECT_EQ(Row(23), std::string(80, 'x'));
}

TEST_F(ScreenTest, EndingALineAfterAFullRowMovesOneRowOnly) {
    screen_.SetTextWindow(15, 22);
    screen_.PrintAt(17, 1, std::string(80, 'f'));
    // The full row has left a wrap pending. The line end uses it up instead of adding to it, so
    // the cursor goes to row 18 and not 19.
    screen_.EndLine();
    EXPECT_EQ(screen_.CursorRow(), 18);
    EXPECT_EQ(screen_.Column(), 1);
    screen_.PutText("n");
    EXPECT_EQ(At(18, 1).ch, 'n');

    // On the bottom row the same line end scrolls once, not twice.
    screen_.PrintAt(21, 1, "above");
    screen_.PrintAt(22, 1, std::string(80, 'g'));
    screen_.EndLine();
    // A second scroll would have carried the row of g's to row 20 and "above" to row 19.
    EXPECT_EQ(Row(21), std::string(80, 'g'));
    EXPECT_EQ(Row(20).substr(0, 5), "above");
    EXPECT_EQ(screen_.CursorRow(), 22);
}

TEST_F(ScreenTest, MovingTheCursorCancelsAPendingWrap) {
    screen_.PrintAt(3, 80, "a");
    screen_.MoveCursor(3, 1);
    // Had the wrap survived the move, the "b" would have gone to row 4.
    screen_.PutText("b");
    EXPECT_EQ(Row(3).substr(0, 2), "bx");
    EXPECT_EQ(Row(4), std::string(80, 'x'));
}

TEST_F(ScreenTest, RowBelowTheWindowTakesTextWithoutMovingTheWindow) {
    screen_.SetTextWindow(15, 22);
    screen_.PrintAt(22, 1, "window");
    screen_.PrintAt(25, 1, "status row");
    EXPECT_EQ(Row(25).substr(0, 11), "status rowx");
    EXPECT_EQ(Row(22).substr(0, 6), "window");
    EXPECT_EQ(Row(24), std::string(80, 'x'));
    // A line ended there scrolls the window and continues on its bottom row.
    screen_.EndLine();
    // "window" moves from row 22 to row 21, while the text in row 25 stays, since it lies outside
    // the scrolled rows.
    EXPECT_EQ(Row(21).substr(0, 6), "window");
    EXPECT_EQ(Row(25).substr(0, 10), "status row");
    EXPECT_EQ(screen_.CursorRow(), 22);
}

TEST_F(ScreenTest, ClearWindowBlanksOnlyTheWindowAndHomesTheCursor) {
    screen_.SetTextWindow(15, 22);
    screen_.PrintAt(20, 80, "p");  // leaves a wrap pending
    screen_.SetColors(0, 7);
    screen_.ClearWindow();
    for (int row = 15; row <= 22; ++row) {
        EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
        EXPECT_EQ(At(row, 1).attr, 112) << row;
    }
    EXPECT_EQ(Row(14), std::string(80, 'x'));
    EXPECT_EQ(Row(23), std::string(80, 'x'));
    EXPECT_EQ(screen_.CursorRow(), 15);
    EXPECT_EQ(screen_.Column(), 1);
    // The wrap left by the "p" must be gone too, or this character would not land in the window's
    // first cell.
    screen_.PutText("q");
    EXPECT_EQ(At(15, 1).ch, 'q');
}

TEST_F(ScreenTest, PrintedItemsFollowTheCursorAndEndTheLine) {
    screen_.SetTextWindow(15, 22);
    screen_.MoveCursor(16, 1);
    screen_.Print({"T=", 5});
    // A number is printed with a blank for its sign in front and another blank behind, so 5 takes
    // three cells.
    EXPECT_EQ(Row(16).substr(0, 6), "T= 5 x");
    EXPECT_EQ(screen_.CursorRow(), 17);
    EXPECT_EQ(screen_.Column(), 1);
    // The tab fills with blanks up to column 9, so the "b" stands in column 10. Join leaves the
    // cursor on the row after the last item.
    screen_.Print({"a", Tab{10}, "b"}, LineEnd::Join);
    EXPECT_EQ(Row(17).substr(0, 11), "a        bx");
    EXPECT_EQ(screen_.CursorRow(), 17);
}

TEST_F(ScreenTest, TabAfterAFullRowContinuesOnTheNextRow) {
    screen_.SetTextWindow(15, 22);
    screen_.MoveCursor(16, 1);
    // The full row leaves column 81, already past the tab's goal of 5. The tab therefore moves on
    // to row 17 and blanks columns 1-4, and it must not take a further row for the pending wrap.
    screen_.Print({std::string(80, 'r'), Tab{5}, "t"}, LineEnd::Join);
    EXPECT_EQ(Row(16), std::string(80, 'r'));
    EXPECT_EQ(Row(17).substr(0, 6), "    tx");
    EXPECT_EQ(Row(18), std::string(80, 'x'));
}

TEST_F(ScreenTest, SavedImageComesBackWithoutTouchingCursorColoursOrWindow) {
    screen_.PrintAt(1, 1, "before");
    // The last cell gets its own character and attribute, so an image that stops short or loses
    // attributes would differ.
    CellAt(platform_.Cells(), 25, 80) = Cell{'e', 0x70};
    ScreenImage image{};
    SaveScreenImage(screen_, image);
    EXPECT_EQ(image, platform_.Cells());

    // Colours, window and cursor are changed after saving. They must keep these new values,
    // because the image holds cells only.
    screen_.SetColors(3, 4);
    screen_.ClearWindow();
    screen_.SetTextWindow(15, 22);
    screen_.MoveCursor(18, 33);
    RestoreScreenImage(screen_, image);
    EXPECT_EQ(platform_.Cells(), image);
    EXPECT_EQ(Row(1).substr(0, 6), "before");
    EXPECT_EQ(screen_.CursorRow(), 18);
    EXPECT_EQ(screen_.CursorColumn(), 33);
    EXPECT_EQ(screen_.Attribute(), ColorAttribute(3, 4));
    EXPECT_EQ(screen_.WindowTop(), 15);
    EXPECT_EQ(screen_.WindowBottom(), 22);

    // Restoring does not use the image up.
    screen_.ClearWindow();
    RestoreScreenImage(screen_, image);
    EXPECT_EQ(platform_.Cells(), image);
}

}  // namespace
}  // namespace vtl
