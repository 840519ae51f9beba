/*
 * Draws a blanked box with a border, optional title and optional shadow into the screen's cells.
 * The coordinates bound the inside, so the border lies one cell beyond them. DrawFrame picks
 * characters and attributes, then has DrawOnce draw the final size or a run of growing sizes;
 * DrawOnce builds whole rows and PutRow clips them.
 */
#include <algorithm>
#include <cstdint>

#include "screen/Screen.h"

namespace vtl {

namespace {

struct FrameChars {
    std::uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

// Style 3 shares its horizontal with style 1 and its vertical with style 2; the default does the
// reverse. Zero or less still overwrites the border cells, with blanks.
FrameChars StyleChars(int style) {
    if (style <= 0) return {' ', ' ', ' ', ' ', ' ', ' '};
    switch (style) {
        case 1: return {218, 196, 191, 179, 192, 217};
        case 2: return {201, 205, 187, 186, 200, 188};
        case 3: return {214, 196, 183, 186, 211, 189};
        default: return {213, 205, 184, 179, 212, 190};
    }
}

// Callers keep frames inside the screen; whatever still falls outside is dropped.
void PutRow(CellGrid& cells, int row, int column, const std::string& chars, std::uint8_t attr) {
    if (row < 1 || row > ScreenRows) return;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Dropped characters still take up their column: a row starting at -1 shows its third
        // character in column 1.
        int c = column + static_cast<int>(i);
        if (c >= 1 && c <= ScreenColumns)
            CellAt(cells, row, c) = Cell{static_cast<std::uint8_t>(chars[i]), attr};
    }
}

void DrawOnce(CellGrid& cells, int left, int top, int right, int bottom, const std::string& title,
              const FrameChars& fc, bool shadow, std::uint8_t attr, std::uint8_t shadowAttr) {
    int width = right - left + 1;
    // A negative width would turn into a huge count in append.
    if (width < 0) width = 0;
    std::string topRow(1, static_cast<char>(fc.topLeft));
    topRow.append(width, static_cast<char>(fc.horizontal));
    topRow += static_cast<char>(fc.topRight);
    std::string middleRow(1, static_cast<char>(fc.vertical));
    middleRow.append(width, ' ');
    middleRow += static_cast<char>(fc.vertical);
    std::string bottomRow(1, static_cast<char>(fc.bottomLeft));
    bottomRow.append(width, static_cast<char>(fc.horizontal));
    bottomRow += static_cast<char>(fc.bottomRight);

    // At least one border character stays after the title: HELP needs a width of 7, so early
    // explosion steps may lack it.
    if (!title.empty() && static_cast<int>(title.size()) + 2 < width)
        topRow.replace(1, title.size() + 2, "[" + title + "]");

    PutRow(cells, top - 1, left - 1, topRow, attr);
    for (int row = top; row <= bottom; ++row) PutRow(cells, row, left - 1, middleRow, attr);
    PutRow(cells, bottom + 1, left - 1, bottomRow, attr);

    if (!shadow) return;
    for (int row = top; row <= bottom + 1; ++row) PutRow(cells, row, left - 3, "  ", shadowAttr);
    PutRow(cells, bottom + 2, left - 3, std::string(width + 2, ' '), shadowAttr);
}

// Rounds down for negative numbers too: 5 gives 2, -3 gives -2.
int HalfDown(int n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); }

}  // namespace

// Written straight into the cells: the cursor, the colours and the text window stay as they are.
// There is one screen, so the page is not used.
void DrawFrame(Screen& screen, int left, int top, int right, int bottom, const std::string& title,
               int style, int flags, int foreground, int background, int /*page*/) {
    CellGrid& cells = screen.Cells();
    FrameChars fc = StyleChars(style);
    auto attr = static_cast<std::uint8_t>(ColorAttribute(foreground, background));
    auto shadowAttr = static_cast<std::uint8_t>(foreground & 15);
    // Flags 1 explodes, 2 adds the shadow, 3 does both.
    bool shadow = flags >= 2;

    if ((flags & 1) == 0) {
        DrawOnce(cells, left, top, right, bottom, title, fc, shadow, attr, shadowAttr);
        return;
    }
    // Explosion: grow from the centre, 3 columns and 1 row per side each step.
    int h = HalfDown(right - left), v = HalfDown(bottom - top);
    int l = left + h, r = right - h, t = top + v, b = bottom - v;
    // With left 10 and right 30 both sides start at 20, and the passes span 17-23, 14-26, 11-29
    // and 10-30. The clamps stop each side exactly on its target, which the exit test relies on.
    do {
        l = std::max(l - 3, left);
        r = std::min(r + 3, right);
        t = std::max(t - 1, top);
        b = std::min(b + 1, bottom);
        DrawOnce(cells, l, t, r, b, title, fc, shadow, attr, shadowAttr);
    } while (l != left || r != right || t != top || b != bottom);
}

}  // namespace vtl
