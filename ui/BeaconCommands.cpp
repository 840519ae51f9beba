/*
 * Carries out two operator commands for the beacon: one transmits a weather beacon and sets the
 * cycle count back to zero, the other turns the beacon off or opens its dialog, then redraws the
 * panel.
 */
#include "ui/BeaconCommands.h"

#include "aprs/WeatherBeacon.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "program/Windows.h"
#include "screen/ScreenLayout.h"
#include "ui/BeaconDialog.h"
#include "ui/Panel.h"

namespace vtl {

void CommandTransmitBeacon(Program& program) {
    SendWeatherBeacon(program);
    program.BeaconCycleCount = 0;
    program.keyText.clear();
}

void CommandBeaconOnOff(Program& program) {
    Screen& screen = program.screen;
    // Only -1 counts as on here; any other value leads to the dialog, and this function itself
    // does not set BeaconOn there.
    if (program.BeaconOn == -1) {
        program.BeaconOn = 0;
        program.BeaconInterval = 0;
        program.SavedCursor = {screen.CursorRow(), screen.CursorColumn()};
        DrawStatusLine(program);
        RestoreTextRegion(program);
        program.keyText.clear();
    } else {
        OpenFullScreen(program, screen.CursorRow());
        DrawFrame(screen, 20, 5, 60, 10, "", SingleLineFrame, FrameShadow, Black, LightGrey);
        BeaconDialog(program);
        screen.SetTextWindow(TextTop, TextBottom);
        RestoreScreen(program);
        RestoreTextRegion(program);
    }
    DrawPanel(program);
}

}  // namespace vtl
