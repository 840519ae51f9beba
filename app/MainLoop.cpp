// One pass, in this order:
//   1 poll the keyboard          6 one TNC character, then the disconnect check (the rest
//                                  of its line too when nothing else waits)
//   2 first command group        7 PgDn: connect log
//   3 second command group       8 Alt+Q: exit confirmation
//   4 connect time-out           9 other key text: the operator's line for the TNC
//   5 timers: update, day change 10 the station port, drained
//     and the APRS-IS upload's step; then the transmit queue; after 10 the node-off notice
//     (their pauses are timers)
// When nothing came in and nothing fell due, the loop blocks in poll() until input or the next
// timer.
#include "app/MainLoop.h"

#include <algorithm>
#include <optional>

#include "app/DayChange.h"
#include "app/Exit.h"
#include "app/KeyboardCommands.h"
#include "app/NodeOffNotice.h"
#include "app/OperatorLine.h"
#include "app/PortWatch.h"
#include "app/TncLine.h"
#include "aprs/BeaconSchedule.h"
#include "aprs/HeardWeather.h"
#include "aprs/Messages.h"
#include "aprs/PacketMonitor.h"
#include "aprsis/AprsIsUpload.h"
#include "program/ErrorTrap.h"
#include "program/KeptWrites.h"
#include "program/Keyboard.h"
#include "program/Program.h"
#include "program/ProgramExit.h"
#include "program/Schedule.h"
#include "program/TncSend.h"
#include "program/StatusLine.h"
#include "program/TncSend.h"
#include "program/TransmitQueue.h"
#include "program/Waits.h"
#include "records/LogFiles.h"
#include "records/Rollover.h"
#include "report/ReportChild.h"
#include "screen/ScreenLayout.h"
#include "station/SensorStationLink.h"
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

bool DateChanged(const Program& program, const ClockReading& now) {
    return now.date != program.CurrentDate;
}

// True when something ran (a reading taken before is then out of date).
bool RunTimers(Program& program, const ClockReading& now) {
    if (program.ReceiveOnlyMode == 1) {
        if (!DateChanged(program, now)) return false;
        ClearTrafficTable(program);
        program.CurrentDate = now.date;
        return true;
    }
    CheckReportChild(program);
    bool ran = false;
    if (UpdateDue(program, now)) {
        RunScheduledUpdate(program);
        ran = true;
    }
    // The update may have taken time (a beacon's pauses) and crossed midnight.
    if (DateChanged(program, ran ? ReadClocks(program) : now)) {
        RunDayChange(program);
        ran = true;
    }
    return ran;
}

bool NothingToDo(Program& program, const ClockReading& now) {
    if (program.pendingPrompt.scanCode != 0 && !WorkIsWaiting(program)) return false;
    // A window's wait may have read further keys from the terminal (Esc and Alt+Q typed at
    // once): they are there already, and no wait would end for them.
    if (!program.keyText.empty() || KeyboardTextPending(program) || program.platform.KeyWaiting())
        return false;
    if (program.platform.TerminationRequested()) return false;
    if (program.tncPort && program.tncPort->Waiting() > 0) return false;
    if (program.transmit.NextDeadline() <= now.monotonic || NextNoticeDeadline(program) <= now.monotonic)
        return false;
    if (program.ReceiveOnlyMode == 1) return !DateChanged(program, now);
    if (AprsIsWorkWaiting(program)) return false;
    if (program.stationPort && program.stationPort->Waiting() > 0) return false;
    if (program.sensorLinesWaiting) return false;
    return !UpdateDue(program, now) && !DateChanged(program, now);
}

// The next time a timer of the pass falls due; `slack` is added to the connect time-out, which
// fires only once its second has passed.
double NextTimerDeadline(const Program& program, const ClockReading& now, double slack) {
    const double timeOfDay = now.local.SecondsSinceMidnight();
    // Receive-only mode watches only the date.
    double deadline = program.ReceiveOnlyMode != 1 ? NextUpdateDeadline(program, now)
                                                   : now.monotonic + (86400.0 - timeOfDay);
    if (program.ConnectTimerOn == 1)
        deadline = std::min(
            deadline, now.monotonic + (program.ConnectTimerStart + 600 - timeOfDay) + slack);
    return std::min({deadline, AprsIsDeadline(program), program.transmit.NextDeadline(),
                     NextNoticeDeadline(program), SensorStationDeadline(program),
                     StationSilenceDeadline(program)});
}

// Step 6. Passes of their own for the characters already waiting would run nothing between
// them while no key came this pass and no timer falls due;
// then they are taken in this pass, up to the end of the line (a handled line or a disconnect
// can change what is due, and may have waited).
void TakeTncCharacters(Program& program, bool alone, double nextTimer) {
    SerialPort& tnc = *program.tncPort;
    int c = tnc.Waiting() > 0 ? HandleTncCharacter(program) : -1;
    bool disconnected = CheckDisconnect(program);
    if (!alone) return;
    while (c >= 0 && c != '\r' && !disconnected && tnc.Waiting() > 0 &&
           program.platform.MonotonicSeconds() < nextTimer) {
        c = HandleTncCharacter(program);
        disconnected = CheckDisconnect(program);
    }
}

// For the loop's own reads of the TNC port: a burst then waits in the device instead of being
// lost. Windows and waits inside a command leave it off (the device drained, a loss counted).
class LoopReadsTnc {
public:
    explicit LoopReadsTnc(Program& program) : port_(program.tncPort.get()) {
        if (port_) port_->SetLoopReading(true);
    }
    ~LoopReadsTnc() {
        if (port_) port_->SetLoopReading(false);
    }
    LoopReadsTnc(const LoopReadsTnc&) = delete;
    LoopReadsTnc& operator=(const LoopReadsTnc&) = delete;

private:
    SerialPort* port_;
};

struct PassOutcome {
    PassResult result = PassResult::Continue;
    bool worked = false;                  // a timer ran: the reading is out of date
    std::optional<ClockReading> clocks;  // none when the pass skipped to the station port
};

// A crash (kill -9, power) loses at most one update's worth of the tables, not a day's.
void SaveTablesAtUpdate(Program& program) {
    bool saved = SaveOrDefer(program, SaveHeardWxLines);
    saved = SaveOrDefer(program, SaveTrafficTable) && saved;
    saved = SaveOrDefer(program, SaveHeardWxExtremes) && saved;
    saved = SaveOrDefer(program, SaveSensorStation) && saved;
    SetSavesDeferred(program, !saved);
}

PassOutcome RunPass(Program& program) {
    PassOutcome outcome;
    if (program.platform.TerminationRequested()) {
        outcome.result = PassResult::Quit;
        return outcome;
    }
    program.platform.Refresh();  // batched: draws at most every few tens of milliseconds
    WatchPorts(program);
    // A prompt that gave way comes back once nothing waits; until then the keys stay queued
    // for it, so that nothing typed into it reaches the TNC.
    if (program.pendingPrompt.scanCode != 0)
        program.keyText = WorkIsWaiting(program) ? "" : ExtendedKey(program.pendingPrompt.scanCode);
    else
        program.keyText = [&] {
            const LoopReadsTnc reading(program);
            return PollKeyboard(program);
        }();
    const bool keyThisPass = !program.keyText.empty();
    bool skipToStation = false;
    if (program.ReceiveOnlyMode != 1)
        skipToStation = RunFirstCommandGroup(program) == PassFlow::SkipToStationPort;
    if (!skipToStation) {
        RunSecondCommandGroup(program);
        CheckConnectTimeout(program, program.keyText);
        // The clocks are read once a pass; the loop's wait works from the same reading.
        outcome.clocks = ReadClocks(program);
        outcome.worked = RunTimers(program, *outcome.clocks);
        ServiceAprsIs(program);
        program.transmit.Serve();
        // Station characters waiting do not hold the TNC to a character a pass: the station
        // port is drained at the end of this pass, and its ring takes many records.
        TakeTncCharacters(program, !keyThisPass && !outcome.worked,
                          NextTimerDeadline(program, *outcome.clocks, 0.0));
        if (program.tncPort->LinkDown() != program.tncLinkShownDown) RedrawStatusLineInPlace(program);
        if (program.keyText == ExtendedKey(PgDnScan)) {
            ShowConnectLog(program);
        } else if (program.keyText == ExtendedKey(AltQScan)) {
            if (ConfirmExit(program)) {
                outcome.result = PassResult::Quit;
                return outcome;
            }
        } else if (!program.keyText.empty()) {
            TypeKey(program, program.keyText);
        }
    }
    if (program.ReceiveOnlyMode != 1) {
        PollStationPort(program, DrawPanel);
        PollSensorStation(program, DrawPanel);
    }
    ServeNodeOffNotice(program);  // last: it stays on top of what this pass drew
    return outcome;
}

}  // namespace

void RunScheduledUpdate(Program& program) {
    RetryKeptWrites(program);
    RunUpdateCycle(program);
    WriteUpdateLogRecord(program);
    SaveTablesAtUpdate(program);
    ScheduleNextUpdateOnGrid(program);
    if (program.BeaconInterval != 0) {
        BeaconTick(program);
        DailyStep(program);
    }
    RequestReportPages(program);
}

void RunDayChange(Program& program) {
    DayChange(program);
    Screen& screen = program.screen;
    screen.SetColors(BarColors);
    screen.PrintAt(ExtremesRow, LowChillColumn, Blanks(15));
    screen.SetColors(NormalColors);
    if (program.ConnectTimerOn == 1) {
        SendToTnc(program, "\x03");
        SendToTnc(program, "D");
        program.ConnectTimerOn = 0;
    }
    ClearTrafficTable(program);
    ClearHeardWxExtremes(program);
    RequestReportPages(program);
}

PassResult RunMainPass(Program& program) { return RunPass(program).result; }

void RunMainLoop(Program& program) {
    for (bool quit = false; !quit;) {
        try {
            const PassOutcome pass = RunPass(program);
            quit = pass.result == PassResult::Quit;
            if (quit || pass.worked) continue;
            const ClockReading now = pass.clocks ? *pass.clocks : ReadClocks(program);
            if (NothingToDo(program, now)) {
                const LoopReadsTnc reading(program);
                WaitForInputUntil(program, NextTimerDeadline(program, now, 1.0));
            }
        } catch (const VentroloError& error) {
            ErrorTrap(program, error.Code(), error.Count());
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
