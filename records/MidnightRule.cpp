/*
 * Calls ZeroRainToday only when the clock reads 00:00; at any other minute nothing happens.
 */
#include "program/Program.h"
#include "records/LogFiles.h"
#include "station/RecordInHand.h"

namespace vtl {

void ApplyMidnightRule(Program& program) {
    LocalTime now = program.clock.Now();
    if (now.hour != 0 || now.minute != 0) return;
    ZeroRainToday(program);
}

}  // namespace vtl
