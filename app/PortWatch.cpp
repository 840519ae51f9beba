/*
 * Compares each serial port's link state with the flag remembered from the pass before and reports
 * the differences. Loss counts are written to the error log first, then returns, and one redraw of
 * the status line serves both ports.
 */
#include "app/PortWatch.h"

#include "program/ErrorTrap.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "util/DateTimeText.h"
#include "util/Error.h"
#include "util/File.h"

namespace vtl {

namespace {

// True when the status row must show the change.
bool Look(Program& program, SerialPort* port, bool& gone) {
    if (port == nullptr || port->LinkDown() == gone) return false;
    // The two values differ here, so flipping the flag brings it level with LinkDown().
    gone = !gone;
    if (!gone && port->ReturnIsNews()) {
        const LocalTime now = program.clock.Now();
        AppendErrorRecord(program, port->Name() + " BACK " + DateText(now) + " " + TimeText(now) +
                                       " " + port->Device() + "\r\n");
    }
    return true;
}

// A link that keeps failing: one line for many losses, without the bell.
void SumUpLosses(Program& program, SerialPort* port) {
    if (port == nullptr) return;
    // Zero means there is nothing to report.
    const int losses = port->TakeLossSummary();
    if (losses == 0) return;
    const LocalTime now = program.clock.Now();
    AppendErrorRecord(program,
                      RecordLine({err::DeviceIo, DateText(now), TimeText(now),
                                  port->Name() + " link lost again since the last line", losses}));
}

}  // namespace

void WatchPorts(Program& program) {
    SumUpLosses(program, program.tncPort.get());
    SumUpLosses(program, program.stationPort.get());
    bool changed = Look(program, program.tncPort.get(), program.tncPortGone);
    // Look stands left of the || so that it runs even when the TNC port has changed; the other way
    // round, the station port's flag would not be updated in that pass.
    changed = Look(program, program.stationPort.get(), program.stationPortGone) || changed;
    if (changed) RedrawStatusLineInPlace(program);
}

}  // namespace vtl
