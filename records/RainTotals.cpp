/*
 * Moves the month and year rain totals between memory and YTD.DAT, where they stand as two
 * numbers, month first, in the same unit as RainToday.
 */
#include "program/Program.h"
#include "records/Rollover.h"
#include "util/File.h"
#include "util/FileUtil.h"
#include "util/Output.h"

namespace vtl {

std::string RainTotalsPath(const Program& program) { return program.paths.File("YTD.DAT"); }

void LoadRainTotals(Program& program) {
    std::string path = RainTotalsPath(program);
    if (FileExists(path) == 0) return;
    File file(path, File::Mode::Read);
    // Both numbers are read before either total is set, so a read that throws leaves the pair in
    // memory as it was.
    float month = static_cast<float>(ReadNumberField(file));
    float year = static_cast<float>(ReadNumberField(file));
    program.RainAccumulation.MonthTotal = month;
    program.RainAccumulation.YearTotal = year;
}

void WriteRainTotals(Program& program, float monthTotal, float yearTotal) {
    std::string path = RainTotalsPath(program);
    if (FileExists(path) == 0) return;
    std::string contents;
    WriterSink sink([&contents](const std::string& text) { contents += text; }, "\r\n");
    PrintItems(sink, {monthTotal});
    PrintItems(sink, {yearTotal});
    ReplaceFile(path, contents);
}

// Each call adds RainToday again, so a second call for the same day would count that day's rain
// twice.
void CarryRainTotals(Program& program) {
    if (FileExists(RainTotalsPath(program)) == 0) return;
    RainAccumulationData& totals = program.RainAccumulation;
    // The totals take the day first: a write that fails is made good by the next one.
    totals.MonthTotal += program.CurrentWeather.RainToday;
    totals.YearTotal += program.CurrentWeather.RainToday;
    WriteRainTotals(program, totals.MonthTotal, totals.YearTotal);
}

}  // namespace vtl
