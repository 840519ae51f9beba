// One pass, in this order:
//   1 poll the keyboard          6 one TNC character, then the disconnect check
//   2 first command group        7 PgDn: connect log
//   3 second command group       8 Alt+Q: exit confirmation
//   4 connect time-out           9 other key text: typed to the TNC
//   5 timers: update, day change 10 the station port, drained
//     and the APRS-IS upload's step
// When nothing came in and nothing fell due, the loop blocks in poll() until input or the next
// timer.
#include "app/MainLoop.h"

#include <algorithm>

#include "app/DayChange.h"
#include "app/Exit.h"
#include "app/KeyboardCommands.h"
#include "app/TncLine.h"
#include "aprs/BeaconSchedule.h"
#include "aprs/HeardWeather.h"
#include "aprs/Messages.h"
#include "aprs/PacketMonitor.h"
#include "aprsis/AprsIsUpload.h"
#include "program/ErrorTrap.h"
#include "program/Keyboard.h"
#include "program/Program.h"
#include "program/ProgramExit.h"
#include "program/Schedule.h"
#include "program/StatusLine.h"
#include "program/Waits.h"
#include "records/LogFiles.h"
#include "records/Rollover.h"
#include "report/ReportChild.h"
#include "station/StationLink.h"
#include "ui/Panel.h"
#include "ui/StationView.h"
#include "util/DateTimeText.h"
#include "util/Error.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int PgDnScan = 81;
constexpr int AltQScan = 16;

bool DateChanged(const Program& program) {
    return DateText(program.clock.Now()) != program.CurrentDate;
}

void RunTimers(Program& program) {
    if (program.ReceiveOnlyMode == 1) {
        if (DateChanged(program)) {
            ClearTrafficTable(program);
            program.CurrentDate = DateText(program.clock.Now());
        }
        return;
    }
    CheckReportChild(program);
    if (UpdateDue(program)) RunScheduledUpdate(program);
    if (DateChanged(program)) RunDayChange(program);
}

bool NothingToDo(Program& program) {
    if (!program.keyText.empty() || KeyboardTextPending(program)) return false;
    if (program.platform.TerminationRequested()) return false;
    if (program.tncPort && program.tncPort->Waiting() > 0) return false;
    if (program.ReceiveOnlyMode == 1) return !DateChanged(program);
    if (AprsIsWorkWaiting(program)) return false;
    if (program.stationPort && program.stationPort->Waiting() > 0) return false;
    return !UpdateDue(program) && !DateChanged(program);
}

double NextTimerDeadline(Program& program) {
    const double mono = program.platform.MonotonicSeconds();
    const double timeOfDay = TimeOfDaySeconds(program);
    // Receive-only mode watches only the date.
    double deadline = program.ReceiveOnlyMode != 1 ? NextUpdateDeadline(program)
                                                   : mono + (86400.0 - timeOfDay);
    if (program.ConnectTimerOn == 1)
        deadline = std::min(deadline, mono + (program.ConnectTimerStart + 600 - timeOfDay) + 1);
    return std::min(deadline, AprsIsDeadline(program));
}

}  // namespace

void RunScheduledUpdate(Program& program) {
    RunUpdateCycle(program);
    WriteUpdateLogRecord(program);
    program.UpdateDelay = 300;
    RestartUpdateCount(program);
    if (program.BeaconInterval != 0) {
        BeaconTick(program);
        DailyStep(program);
    }
    RequestReportPages(program);
}

void RunDayChange(Program& program) {
    DayChange(program);
    Screen& screen = program.screen;
    screen.SetColors(0, 7);
    screen.PrintAt(23, 40, Blanks(15));
    screen.SetColors(7, 1);
    if (program.ConnectTimerOn == 1) {
        program.tncPort->Write("\x03\r");
        program.tncPort->Write("D\r");
        program.ConnectTimerOn = 0;
    }
    ClearTrafficTable(program);
    ClearHeardWxExtremes(program);
    RequestReportPages(program);
}

PassResult RunMainPass(Program& program) {
    if (program.platform.TerminationRequested()) return PassResult::Quit;
    program.platform.Refresh();  // batched: draws at most every few tens of milliseconds
    program.keyText = PollKeyboard(program);
    bool skipToStation = false;
    if (program.ReceiveOnlyMode != 1)
        skipToStation = RunFirstCommandGroup(program) == PassFlow::SkipToStationPort;
    if (!skipToStation) {
        RunSecondCommandGroup(program);
        CheckConnectTimeout(program, program.keyText);
        RunTimers(program);
        ServiceAprsIs(program);
        if (program.tncPort->Waiting() > 0) HandleTncCharacter(program);
        CheckDisconnect(program);
        if (program.tncPort->LinkDown() != program.tncLinkShownDown) RedrawStatusLineInPlace(program);
        if (program.keyText == ExtendedKey(PgDnScan)) {
            ShowConnectLog(program);
        } else if (program.keyText == ExtendedKey(AltQScan)) {
            if (ConfirmExit(program)) return PassResult::Quit;
        } else if (!program.keyText.empty()) {
            program.tncPort->Write(program.keyText);
        }
    }
    if (program.ReceiveOnlyMode != 1) PollStationPort(program, DrawPanel);
    return PassResult::Continue;
}

void RunMainLoop(Program& program) {
    for (bool quit = false; !quit;) {
        try {
            quit = RunMainPass(program) == PassResult::Quit;
            if (!quit && NothingToDo(program))
                WaitForInputUntil(program, NextTimerDeadline(program));
        } catch (const VentroloError& error) {
            ErrorTrap(program, error.Code());
        }
    }
    try {
        ExitProgram(program);
    } catch (const VentroloError& error) {
        // The files are already closed: a new pass could not log anything.
        throw ProgramExit{exitcode::Fatal, {"Ventrolo could not save its tables: " + error.Detail()}};
    }
}

}  // namespace vtl
