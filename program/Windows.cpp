/*
 * Brackets a full-screen window by saving the screen and cursor position, then putting back first
 * the image and, in a separate call, the text region with its cursor.
 */
#include "program/Windows.h"

#include "program/Program.h"
#include "program/StatusLine.h"
#include "screen/ScreenLayout.h"

namespace vtl {

void SaveScreen(Program& program) { SaveScreenImage(program.screen, program.SavedScreen); }

void OpenFullScreen(Program& program, int row) {
    program.SavedCursor = {row, program.screen.CursorColumn()};
    program.screen.SetTextWindow();
    SaveScreen(program);
}

void RestoreScreen(Program& program) {
    RestoreScreenImage(program.screen, program.SavedScreen);
    program.keyText.clear();
    DrawStatusLine(program);
}

void RestoreTextRegion(Program& program) {
    // The saved row picks the region: above ValuesRow the monitor's, otherwise the text area.
    if (program.SavedCursor.row < ValuesRow)
        program.screen.SetTextWindow(MonitorTop, HeaderRow);
    else
        program.screen.SetTextWindow(TextTop, TextBottom);
    program.screen.MoveCursor(program.SavedCursor.row, program.SavedCursor.column);
}

}  // namespace vtl
