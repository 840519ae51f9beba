/*
 * Prints a heading and the stored update lines from slots 1 to 20, then holds them until a key or
 * waiting work ends the wait.
 */
#include "program/Program.h"
#include "program/Waits.h"
#include "screen/ScreenLayout.h"
#include "ui/PopupWindows.h"

namespace vtl {

void UpdateHistoryWindow(Program& program) {
    Screen& screen = program.screen;
    screen.SetColors(NormalColors);
    screen.ClearWindow();
    screen.Print({"DT/TIME     WIND        TEMP   BAROM      RAIN      HUMIDITY"});
    for (int i = 1; i <= 20; ++i) screen.Print({program.UpdateHistory.Lines[i]});
    WaitKeyOrWork(program, program.keyText);
}

}  // namespace vtl
