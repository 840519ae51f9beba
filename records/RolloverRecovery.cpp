// A month rollover cut short (the program killed between the log's rename and the new month's
// header): the last month's log is there, the log under its own name is missing or has no
// header of this month. The rest of the rollover, the month's rain reset, is done at start-up;
// the header that start-up writes then marks it done, so it happens once.
#include <filesystem>

#include "program/Program.h"
#include "records/LogFiles.h"
#include "records/LogReader.h"
#include "records/Rollover.h"
#include "util/DateTimeText.h"
#include "util/File.h"
#include "util/FileUtil.h"

namespace vtl {

namespace {

// "MM-DD-YYYY" of a day in the month before `now`'s.
std::string LastMonthDate(const LocalTime& now) {
    LocalTime last = now;
    last.day = 1;
    last.month = now.month == 1 ? 12 : now.month - 1;
    last.year = now.month == 1 ? now.year - 1 : now.year;
    return DateText(last);
}

bool HoldsHeaderOfMonth(const std::string& path, const LocalTime& now) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    File file(path, File::Mode::Read);
    const std::string bytes = file.ReadAll();
    file.Close();
    for (const LogRow& row : ReadWeatherLog(bytes).rows)
        if (row.header && row.when && row.when->year == now.year && row.when->month == now.month)
            return true;
    return false;
}

}  // namespace

bool RolloverCutShort(const Program& program) {
    if (program.config.LogFileName.empty()) return false;
    const LocalTime now = program.clock.Now();
    const std::string lastMonthLog = program.paths.File(MonthlyLogName(LastMonthDate(now)));
    std::error_code ec;
    if (!std::filesystem::exists(lastMonthLog, ec)) return false;
    return !HoldsHeaderOfMonth(LogFilePath(program), now);
}

void FinishCutRollover(Program& program) {
    if (FileExists(RainTotalsPath(program)) == 0) return;
    program.RainAccumulation.MonthTotal = 0;
    WriteRainTotals(program, 0, program.RainAccumulation.YearTotal);
}

}  // namespace vtl
