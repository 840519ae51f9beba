// The keyboard commands of the own beacon: Alt+T (transmit now) and Alt+B (on and off).
#pragma once

namespace vtl {

struct Program;

// Alt+T: a beacon now; the schedule counts again from this one.
void CommandTransmitBeacon(Program& program);

// Alt+B: switches an active beacon off (interval 0), or opens the beacon dialog.
void CommandBeaconOnOff(Program& program);

}  // namespace vtl
