/*
 * Compares each serial port's link state with the flag kept in Program, logs a return to WX.ERR
 * and redraws the status row when either flag flipped.
 */
#include "app/PortWatch.h"

#include "program/KeptWrites.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "util/DateTimeText.h"

namespace vtl {

namespace {

// True when the status row must show the change.
bool Look(Program& program, SerialPort* port, bool& gone) {
    if (port == nullptr || port->LinkDown() == gone) return false;
    gone = !gone;
    if (!gone) {
        const LocalTime now = program.clock.Now();
        AppendOrKeep(program, program.paths.File("WX.ERR"),
                     port->Name() + " BACK " + DateText(now) + " " + TimeText(now) + " " +
                         port->Device() + "\r\n");
    }
    return true;
}

}  // namespace

void WatchPorts(Program& program) {
    bool changed = Look(program, program.tncPort.get(), program.tncPortGone);
    // Look stands left of the || so that the second port is examined even when the first has
    // changed.
    changed = Look(program, program.stationPort.get(), program.stationPortGone) || changed;
    if (changed) RedrawStatusLineInPlace(program);
}

}  // namespace vtl
