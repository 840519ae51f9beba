// The text screen model: text window, cursor, colours, output with its wrap and scroll rules,
// all over the platform's cell grid.
#pragma once

#include <initializer_list>

#include "platform/Platform.h"
#include "screen/ScreenLayout.h"
#include "util/Output.h"

namespace vtl {

// (bg AND 7) x 16 + (fg AND 16) x 8 + (fg AND 15): fg 16-31 blink.
int ColorAttribute(int foreground, int background);
inline int ColorAttribute(Colors colors) { return ColorAttribute(colors.foreground, colors.background); }

class Screen : public TextSink {
public:
    explicit Screen(Platform& platform) : platform_(platform) {}

    void SetTextWindow(int top, int bottom);  // raises 5 outside 1 <= top <= bottom <= 25
    void SetTextWindow() { SetTextWindow(1, 25); }
    int WindowTop() const { return top_; }
    int WindowBottom() const { return bottom_; }

    void MoveCursor(int row, int column);  // row inside the window or 25, column 1-80, else 5
    int CursorRow() const { return row_; }
    int CursorColumn() const { return column_; }

    void SetColors(int foreground, int background);
    void SetColors(Colors colors) { SetColors(colors.foreground, colors.background); }
    int Foreground() const { return fg_; }
    int Background() const { return bg_; }
    int Attribute() const { return ColorAttribute(fg_, bg_); }
    void ClearWindow();

    // TextSink: characters at the cursor in the current colours; wraps after column 80,
    // scrolls the window when a line ends or advances below its bottom row.
    void PutText(const std::string& text) override;
    void EndLine() override;
    int Column() const override { return pendingWrap_ ? 81 : column_; }

    void Print(std::initializer_list<Item> items, LineEnd end = LineEnd::End) {
        PrintItems(*this, items, end);
    }
    // Shorthand used everywhere: move, then print one text without a line end.
    void PrintAt(int row, int column, const std::string& text);
    // A typed character taken back (Backspace): its cell blanked, the cursor left on it.
    void EraseCell(int row, int column);

    CellGrid& Cells() { return platform_.Cells(); }
    const CellGrid& Cells() const { return platform_.Cells(); }
    Platform& GetPlatform() { return platform_; }

private:
    void Advance();
    void ScrollWindowUp();

    Platform& platform_;
    int top_ = 1, bottom_ = 25;
    int row_ = 1, column_ = 1;
    bool pendingWrap_ = false;  // column 80 was written; the move happens on the next char
    int fg_ = 7, bg_ = 0;
};

using ScreenImage = CellGrid;
void SaveScreenImage(const Screen& screen, ScreenImage& image);
void RestoreScreenImage(Screen& screen, const ScreenImage& image);

// Scrolls the rectangle up by `lines` (0 or more than its height blanks it), blanks taking the
// attribute of cell (top, left); the cursor ends on (top, left).
void ScrollRect(Screen& screen, int left, int top, int right, int bottom, int lines);

// Frame around the interior left..right x top..bottom; style 0-4, flags: 1 explode, 2 shadow.
inline constexpr int SingleLineFrame = 1;
inline constexpr int FrameExplode = 1, FrameShadow = 2;
void DrawFrame(Screen& screen, int left, int top, int right, int bottom, const std::string& title,
               int style, int flags, int foreground, int background, int page = 0);

}  // namespace vtl
