#include "core/Program.h"
#include "ui/Panel.h"
#include "wxnode/Commands.h"

namespace vtl {

// Redraws the status line, reading the text window and cursor beforehand and restoring them
// afterwards, the window before the cursor.
void RedrawStatusKeepCursor(Program& program) {
    Screen& screen = program.screen;
    int top = screen.WindowTop(), bottom = screen.WindowBottom();
    int row = screen.CursorRow(), column = screen.CursorColumn();
    DrawStatusLine(program);
    screen.SetTextWindow(top, bottom);
    screen.MoveCursor(row, column);
}

}  // namespace vtl
