// PgUp: the scroll-back, 22 rows a page. Esc ends it, "*" appends the whole text to TMP.VTL,
// any other answer turns the page.
#include "app/TncLine.h"
#include "program/Program.h"
#include "program/Waits.h"
#include "records/LogFiles.h"

namespace vtl {

namespace {

constexpr int PageEndRow = 23;
// Blank rows after the text, so that its last lines scroll fully into view.
constexpr int TrailingRows = 22;

// As in the monitor window: CR and a lone LF begin a row, 29 moves one column left.
void DrawCharacter(Screen& screen, char c, char previous) {
    if (c == '\r' || (c == '\n' && previous != '\r')) {
        screen.EndLine();
    } else if (c == 29) {
        if (screen.Column() > 1) screen.MoveCursor(screen.CursorRow(), screen.Column() - 1);
    } else if (c != '\n') {
        screen.PutText(std::string(1, c));
    }
}

// A character in the last column leaves the move to the next row pending; the row is reached
// all the same.
int ReachedRow(const Screen& screen) {
    return screen.CursorRow() + (screen.Column() > ScreenColumns ? 1 : 0);
}

}  // namespace

void ShowScrollback(Program& program) {
    Screen& screen = program.screen;
    screen.ClearWindow();
    // A copy with the blank rows: the kept text never carries them, even when a page fails.
    const std::string text = program.ScrollbackText + std::string(TrailingRows, '\r');
    char previous = 0;
    for (char c : text) {
        DrawCharacter(screen, c, previous);
        previous = c;
        if (ReachedRow(screen) < PageEndRow) continue;
        std::string answer;
        WaitKeyOrWork(program, answer);
        if (answer == "\x1b") return;
        if (answer == "*") AppendTmpVtl(program, program.ScrollbackText);
        screen.ClearWindow();
    }
}

}  // namespace vtl
