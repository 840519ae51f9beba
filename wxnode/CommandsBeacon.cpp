// "//BEACON": switches the beacon; on, it runs at the remote interval, off, the schedule stops.
#include "program/Program.h"
#include "program/StatusLine.h"
#include "util/Numbers.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult ToggleBeacon(Program& program, const TncLineValue&) {
    program.BeaconOn = program.BeaconOn ? 0 : -1;
    bool on = program.BeaconOn != 0;
    program.BeaconInterval = on ? program.RemoteBeaconInterval : 0;
    program.BeaconCycleCount = 0;
    SendReply(program, NumberText(5 * program.RemoteBeaconInterval) +
                           " MIN. BEACON toggled " + (on ? "ON." : "OFF."));
    RedrawStatusLineInPlace(program);
    return CommandResult::Continue;
}

}  // namespace vtl
