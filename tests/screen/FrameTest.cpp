/*
 * Checks DrawFrame by filling the fake platform's cells with a marker, drawing, and reading the
 * cells back. The four numbers passed first are the interior's left column, top row, right column
 * and bottom row, and the border lies one cell outside them. After these come title, line style,
 * flags and two colours. In the flags, 1 draws the window exploding and 2 adds the shadow. Tests
 * that draw several times call SetUp in between, since the cells would otherwise keep the earlier
 * frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/Screen.h"
#include "tests/ui/FakePlatform.h"

namespace vtl {
namespace {

constexpr Cell Untouched{'x', 0x4E};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { platform_.Cells().fill(Untouched); }
    const CellGrid& Cells() const { return platform_.Cells(); }
    std::string Row(int row) const { return RowBytes(platform_.Cells(), row); }

    test::FakePlatform platform_;
    Screen screen_{platform_};
};

// The whole screen after DrawFrame (20, 4, 60, 11) in single lines with shadow, cell by cell.
TEST_F(FrameTest, WindowWithShadowCoversExactlyItsCells) {
    // The interior is columns 20-60 and rows 4-11, so the border runs through columns 19 and 61
    // and rows 3 and 12. Colours 20 and 1 give attribute 148: 4 for the foreground, 16 for the
    // background and 128 for blinking.
    DrawFrame(screen_, 20, 4, 60, 11, "", 1, 2, 20, 1);
    const std::uint8_t window = 148, shadow = 4;
    for (int row = 1; row <= ScreenRows; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            Cell expected = Untouched;
            auto frame = [&](int leftChar, int middle, int rightChar) {
                int ch = column == 19 ? leftChar : column == 61 ? rightChar : middle;
                expected = {static_cast<std::uint8_t>(ch), window};
            };
            if (column >= 19 && column <= 61) {
                if (row == 3) frame(218, 196, 191);
                if (row >= 4 && row <= 11) frame(179, ' ', 179);
                if (row == 12) frame(192, 196, 217);
            }
            // The shadow falls to the left and below. It starts one row under the frame's top, is
            // two columns wide at the side, and in row 13 ends at column 59, two short of the
            // right border.
            if (row >= 4 && row <= 12 && (column == 17 || column == 18)) expected = {' ', shadow};
            if (row == 13 && column >= 17 && column <= 59) expected = {' ', shadow};
            ASSERT_EQ(CellAt(Cells(), row, column), expected) << row << "," << column;
        }
    }
}

TEST_F(FrameTest, LeavesCursorColoursAndWindowAlone) {
    screen_.SetTextWindow(15, 22);
    screen_.SetColors(7, 0);
    screen_.PrintAt(22, 80, "w");  // a pending wrap must survive as well
    // Flags 3 asks for both the exploding drawing and the shadow, so neither path may disturb the
    // screen's state. The frame lies in rows 6-9, outside the text window of rows 15-22.
    DrawFrame(screen_, 20, 7, 60, 8, "", 1, 3, 0, 7);
    EXPECT_EQ(screen_.WindowTop(), 15);
    EXPECT_EQ(screen_.WindowBottom(), 22);
    EXPECT_EQ(screen_.CursorRow(), 22);
    EXPECT_EQ(screen_.Column(), 81);
    EXPECT_EQ(screen_.Attribute(), 7);
}

TEST_F(FrameTest, StylesPickTheirLineCharacters) {
    struct Case {
        int style;
        std::uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
    };
    // Style 0 draws a border of blanks. Style 3 joins single horizontal to double vertical lines
    // and style 4 the reverse. Style 9 is drawn as 4.
    for (Case c : {Case{0, 32, 32, 32, 32, 32, 32}, Case{1, 218, 196, 191, 179, 192, 217},
                   Case{2, 201, 205, 187, 186, 200, 188}, Case{3, 214, 196, 183, 186, 211, 189},
                   Case{4, 213, 205, 184, 179, 212, 190}, Case{9, 213, 205, 184, 179, 212, 190}}) {
        SCOPED_TRACE(c.style);
        SetUp();
        // Interior columns 10-14 and rows 5-6 put the corners at columns 9 and 15 of rows 4 and 7.
        DrawFrame(screen_, 10, 5, 14, 6, "", c.style, 0, 0, 7);
        auto ch = [&](int row, int column) { return CellAt(Cells(), row, column).ch; };
        EXPECT_EQ(ch(4, 9), c.topLeft);
        EXPECT_EQ(ch(4, 12), c.horizontal);
        EXPECT_EQ(ch(4, 15), c.topRight);
        EXPECT_EQ(ch(5, 9), c.vertical);
        EXPECT_EQ(ch(6, 15), c.vertical);
        EXPECT_EQ(ch(7, 9), c.bottomLeft);
        EXPECT_EQ(ch(7, 12), c.horizontal);
        EXPECT_EQ(ch(7, 15), c.bottomRight);
        EXPECT_EQ(ch(5, 12), ' ');
        EXPECT_EQ(CellAt(Cells(), 4, 8), Untouched);  // no shadow without the flag
        EXPECT_EQ(CellAt(Cells(), 8, 9), Untouched);
    }
}

TEST_F(FrameTest, TitleIsShownOnlyWhenItLeavesALineOnEachSide) {
    // W = 41 interior columns, 20-60; the frame's top row is row 3, columns 19-61.
    auto top = [](const std::string& inner) {
        return std::string(1, static_cast<char>(218)) + inner +
               std::string(1, static_cast<char>(191));
    };
    auto lines = [](int n) { return std::string(n, static_cast<char>(196)); };
    const std::string longest(38, 'T');  // W - 3: up to the last line before the corner
    struct Case {
        std::string title, topRow;
    };
    // The brackets cost two cells: 6 + 2 leaves 33 lines of 41, and 38 + 2 leaves one. With 39
    // letters no line would remain, so the title is dropped whole, not shortened.
    for (const Case& c : {Case{"Notice", top("[Notice]" + lines(33))},
                          Case{longest, top("[" + longest + "]" + lines(1))},
                          Case{std::string(39, 'T'), top(lines(41))},  // W - 2
                          Case{std::string(50, 'T'), top(lines(41))}, Case{"", top(lines(41))}}) {
        SCOPED_TRACE(c.title.size());
        SetUp();
        DrawFrame(screen_, 20, 4, 60, 11, c.title, 1, 2, 0, 7);
        // String index 18 is column 19, and 43 characters reach the right corner in column 61.
        // Index 61 below is therefore column 62, just outside the frame.
        EXPECT_EQ(Row(3).substr(18, 43), c.topRow);
        EXPECT_EQ(Row(3)[61], 'x');
    }
}

TEST_F(FrameTest, ExplodingWindowEndsAsTheSingleDrawing) {
    for (int flags : {0, 2}) {
        SCOPED_TRACE(flags);
        SetUp();
        DrawFrame(screen_, 20, 4, 60, 11, "Title", 1, flags, 0, 7);
        // This has to be a copy, because SetUp refills the platform's own cells before the second
        // drawing.
        CellGrid single = Cells();
        SetUp();
        DrawFrame(screen_, 20, 4, 60, 11, "Title", 1, flags + 1, 0, 7);
        EXPECT_EQ(Cells(), single);
    }
}

TEST_F(FrameTest, CellsBeyondTheScreenEdgesAreSkipped) {
    // The interior is the whole screen, so the border would lie in rows 0 and 26 and columns 0 and
    // 81. Only interior blanks in attribute 112 remain, even in the corners.
    DrawFrame(screen_, 1, 1, 80, 25, "Big", 2, 3, 0, 7);
    EXPECT_EQ(CellAt(Cells(), 1, 1), (Cell{' ', 112}));
    EXPECT_EQ(CellAt(Cells(), 25, 80), (Cell{' ', 112}));
    // Here the border just fits, in row 25 and column 80, while the shadow's bottom row would be
    // row 26 and is left out.
    DrawFrame(screen_, 70, 20, 79, 24, "", 1, 2, 0, 7);
    EXPECT_EQ(CellAt(Cells(), 25, 69).ch, 192);
    EXPECT_EQ(CellAt(Cells(), 25, 80).ch, 217);
}

}  // namespace
}  // namespace vtl
