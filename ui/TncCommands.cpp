#include "ui/TncCommands.h"

#include "aprs/TncSetup.h"
#include "program/Program.h"
#include "program/Windows.h"
#include "screen/ScreenLayout.h"
#include "ui/DigiPathMenu.h"
#include "ui/Panel.h"
#include "util/FileUtil.h"

namespace vtl {

void CommandInitTnc(Program& program) {
    // The key is taken even without the file.
    program.keyText.clear();
    SendInitFile(program);
}

void CommandSetTncTime(Program& program) {
    SetTncTime(program);
    program.keyText.clear();
}

void CommandDigiPaths(Program& program) {
    // The key is taken even without a menu: its bytes are no text for the TNC.
    program.keyText.clear();
    if (FileExists(program.paths.File("DIGI.VTL")) == 0) return;
    Screen& screen = program.screen;
    // The window and its shadow cover the clock.
    program.screenClock.ClockSwitch(ClockOff);
    OpenFullScreen(program, screen.CursorRow());
    DrawFrame(screen, 5, 5, 75, 17, "DigiPaths", SingleLineFrame, FrameShadow, Black, LightGrey);
    DigiPathMenu(program);
    screen.SetTextWindow(TextTop, TextBottom);
    RestoreScreen(program);
    RestoreTextRegion(program);
    DrawPanel(program);
    program.screenClock.ClockSwitch(program.ClockEnabled != 0);
}

}  // namespace vtl
