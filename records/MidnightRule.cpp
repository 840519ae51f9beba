/*
 * Sets the rain-today field of the station record to "0000" while the clock reads 00:00; a record
 * ending before that field stays untouched.
 */
#include "program/Program.h"
#include "records/LogFields.h"
#include "records/LogFiles.h"
#include "util/Text.h"

namespace vtl {

void ApplyMidnightRule(Program& program) {
    LocalTime now = program.clock.Now();
    if (now.hour != 0 || now.minute != 0) return;
    if (static_cast<int>(program.StationRecord.size()) < logpos::RainToday) return;
    program.StationRecord = OverwriteText(program.StationRecord, logpos::RainToday, 4, "0000");
}

}  // namespace vtl
