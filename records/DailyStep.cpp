#include "program/Program.h"
#include "records/LogFiles.h"
#include "records/Rollover.h"
#include "util/DateTimeText.h"

namespace vtl {

void DailyStep(Program& program) {
    if (program.BeaconInterval == 0) return;
    LocalTime now = program.clock.Now();
    // The first update of the day's last minutes: one that came late still writes the line.
    if (now.hour == 23 && now.minute >= 55 && program.dailyAccountsDate != DateText(now)) {
        program.dailyAccountsDate = DateText(now);
        WriteDailySummary(program);
        CarryRainTotals(program);
    }
    if (now.minute == 25 || now.minute == 55) ReopenLog(program);
}

}  // namespace vtl
