#include "app/DayChange.h"

#include "aprs/Messages.h"
#include "program/Program.h"
#include "program/Schedule.h"
#include "records/LogFiles.h"
#include "records/Rollover.h"
#include "ui/StationView.h"
#include "util/Text.h"

namespace vtl {

namespace {
std::string DayOfMonth(const std::string& dateText) { return TextSlice(dateText, 4, 2); }
}  // namespace

void DayChange(Program& program) {
    std::string today = DateText(program.clock.Now());

    ResetLastAckTime(program);
    program.StationConnected = 0;

    if (program.logFile.IsOpen()) {
        program.logFile.Sync();
        program.logFile.Close();
    }
    program.LogFileOpen = 0;

    if (DayOfMonth(today) == "01" && DayOfMonth(program.CurrentDate) != "01")
        MonthRollover(program);
    program.CurrentDate = today;

    RunUpdateCycle(program);
    WRITELOGDATE(program);
    // The seconds of the day started again at midnight: only this restarts the count, which
    // stands for the midnight mark's update; the next is on the grid.
    ScheduleNextUpdateOnGrid(program);
}

}  // namespace vtl
