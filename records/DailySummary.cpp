/*
 * Builds one line from today's extremes and rain and appends it to the history file.
 */
#include "program/KeptWrites.h"
#include "program/Program.h"
#include "records/LogFiles.h"
#include "util/File.h"

namespace vtl {

std::string DailySummaryLine(const Program& program) {
    const DailyExtremesData& today = program.DailyExtremes;
    // Rain is held in hundredths of an inch, so 125 is written as 1.25.
    return RecordLine({program.CurrentDate, today.HighWind, today.HighWindTime,
                       today.HighWindDirection, today.HighTemp, today.HighTempTime, today.LowTemp,
                       today.LowTempTime, program.CurrentWeather.RainToday / 100.0f});
}

void WriteDailySummary(Program& program) {
    AppendOrKeep(program, program.paths.File("WX.HST"), DailySummaryLine(program));
}

}  // namespace vtl
