// Alt+Z: the program's time of day, typed as HHMMSS over the current time. Only the program's
// clock offset moves; the system clock is never set.
#include "app/KeyboardCommands.h"
#include "platform/LocalClock.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "screen/ScreenLayout.h"
#include "ui/EditField.h"
#include "ui/Panel.h"
#include "util/DateTimeText.h"
#include "util/Text.h"

namespace vtl {

// Two or three digits leave the added ":" among the minutes, and the malformed time raises 5.
std::string TypedTimeText(const std::string& kept, const std::string& answer) {
    std::string time = OverwriteText(kept, 1, 2, answer);
    time = OverwriteText(time, 4, 3, TextSlice(answer, 3, 2) + ":");
    return OverwriteText(time, 7, 2, TextSlice(answer, 5, 2));
}

void CommandSetClock(Program& program) {
    Screen& screen = program.screen;
    const std::string kept = TimeText(program.clock.Now());
    program.SavedCursor = {screen.CursorRow(), screen.CursorColumn()};
    screen.SetTextWindow(MonitorTop, MonitorBottom);
    screen.ClearWindow();
    screen.MoveCursor(1, 1);
    screen.Print({kept});
    screen.Print({"Enter HHMMSS :"}, LineEnd::Join);
    std::string lastKey, answer;
    EditEnd end = EditField(program, lastKey, "1234567890", answer, 6);
    // A field cut short by waiting work holds a time the operator has not finished typing;
    // Esc leaves the clock alone.
    if (!answer.empty() && end != EditEnd::WorkWaiting && end != EditEnd::Quit)
        SetTimeText(program.clock, TypedTimeText(kept, answer));
    screen.EndLine();
    screen.Print({TimeText(program.clock.Now())});
    program.MonitorCursor = {screen.CursorRow(), screen.CursorColumn()};
    DrawStatusLine(program);
    DrawPanel(program);
    program.keyText.clear();
}

}  // namespace vtl
