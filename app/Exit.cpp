/*
 * Asks the operator to confirm leaving and carries out the orderly shutdown. ConfirmExit draws its
 * box over a saved screen and either puts that screen back or returns true; ExitProgram then
 * saves, closes the ports and ends by throwing ProgramExit.
 */
#include "app/Exit.h"

#include "aprs/HeardWeather.h"
#include "aprs/PacketMonitor.h"
#include "program/ErrorTrap.h"
#include "program/Program.h"
#include "program/ProgramExit.h"
#include "program/ScreenUnits.h"
#include "program/StatusLine.h"
#include "program/TransmitQueue.h"
#include "program/Waits.h"
#include "screen/ScreenLayout.h"
#include "station/SensorStationLink.h"
#include "ui/Panel.h"
#include "util/Text.h"

namespace vtl {

bool ConfirmExit(Program& program) {
    Screen& screen = program.screen;
    program.SavedCursor = {screen.CursorRow(), screen.CursorColumn()};
    screen.SetTextWindow();
    // Must come before the box is drawn, since this image is what removes it again.
    SaveScreenImage(screen, program.SavedScreen);
    DrawFrame(screen, 20, 7, 60, 8, "", SingleLineFrame, FrameShadow, Black, LightGrey);
    screen.SetColors(BarColors);
    screen.PrintAt(7, 34, "EXIT to DOS?");
    screen.PrintAt(8, 31, "Press Y to Confirm");
    std::string answer = UpperText(WaitKey(program));
    // A termination request overrides whatever key was read, so it counts as confirmation.
    if (program.platform.TerminationRequested()) answer = "Y";
    // Leaves at once, without the saving and closing that ExitProgram does.
    if (answer == "X") {
        program.screenClock.ClockSwitch(ClockOff);
        throw ProgramExit{exitcode::Normal, {}};
    }
    // Goes on to the restore below and returns false, so the program keeps running. The saved
    // image dates from before the switch; the status line and panel are redrawn over it.
    if (answer == "C") SwitchScreenUnits(program);
    if (answer == "Y") return true;
    screen.SetTextWindow(TextTop, TextBottom);
    RestoreScreenImage(screen, program.SavedScreen);
    program.keyText.clear();
    DrawStatusLine(program);
    DrawPanel(program);
    return false;
}

void ExitProgram(Program& program) {
    Screen& screen = program.screen;
    screen.SetTextWindow();
    program.screenClock.ClockSwitch(ClockOff);
    screen.SetColors(ExitColors);
    SaveHeardWxLines(program);
    program.logFile.Close();
    // A packet under way is finished, so that the TNC is not left in converse mode.
    if (program.tncPort) program.transmit.Finish(3);
    // Released only after Finish, which needs the port still open.
    program.tncPort.reset();
    program.stationPort.reset();
    SaveSensorStation(program);
    program.sensorFeed.reset();  // ends rtl_433
    SaveTrafficTable(program);
    SaveHeardWxExtremes(program);
    screen.ClearWindow();
    screen.Print({"Ventrolo"});
    screen.Print({program.VersionText});
    // Throwing lets destructors run on the way to the handler, which also receives the banner
    // lines.
    throw ProgramExit{exitcode::Normal, {"Ventrolo", program.VersionText}};
}

}  // namespace vtl
