// The dialog of Alt+B with the beacon off: switches it on and asks for the interval in minutes
// and the comment. Drawn inside the framed window the caller has opened (columns 20-60, rows
// 5-10). Nothing is written to the configuration file.
#pragma once

#include <string>

namespace vtl {

struct Program;

// The interval in update cycles for an entry in minutes: nothing (or no digits) is 30 minutes,
// less than 5 is 5, and the rest goes to the nearest multiple of five.
int BeaconIntervalFromEntry(const std::string& entry);

void BeaconDialog(Program& program);

}  // namespace vtl
