// "//WX": the current weather. Afterwards the access count on the status row is shown afresh
// and the command line is done with: no later command of the table runs.
#include "program/Program.h"
#include "records/RemoteReports.h"
#include "screen/ScreenLayout.h"
#include "wxnode/Commands.h"

namespace vtl {

namespace {

void ShowAccesses(Program& program) {
    Screen& screen = program.screen;
    int top = screen.WindowTop(), bottom = screen.WindowBottom();
    program.SavedCursor = {screen.CursorRow(), screen.CursorColumn()};
    screen.SetTextWindow(StatusRow, TitleRow);
    screen.MoveCursor(TitleRow, AccessesColumn);
    screen.Print({"Accesses:", program.AccessCount, " Last at ", program.LastAccessTime},
                 LineEnd::Join);
    screen.SetTextWindow(top, bottom);
    screen.MoveCursor(program.SavedCursor.row, program.SavedCursor.column);
}

}  // namespace

CommandResult SendCurrentReport(Program& program, const TncLineValue&) {
    SendLines(program, ReportCurrentWeather(program));
    ShowAccesses(program);
    return CommandResult::StopLine;
}

}  // namespace vtl
