/*
 * Checks the station directory and makes the output directory before any reading, then reads the
 * history once and renders both pages from it with one shared time.
 */
#include "report/WriteReport.h"

#include <ctime>
#include <filesystem>

#include "platform/LocalClock.h"
#include "report/ReportPages.h"
#include "util/Error.h"
#include "util/File.h"

namespace vtl {

ReportResult WriteReport(const std::string& stationDir, const std::string& outDir,
                         const ReportUnits& units) {
    std::error_code ec;
    if (!std::filesystem::is_directory(stationDir, ec))
        RaiseError(err::PathNotFound, "no station directory " + stationDir);
    std::filesystem::create_directories(outDir, ec);
    if (ec) RaiseErrno(ec.value(), "cannot create " + outDir);

    IndexData index(units);
    // The read also fills index as its sample sink, so IndexPage must come after it; YearPage
    // takes its data from history alone.
    WeatherHistory history = ReadWeatherHistory(stationDir, index);
    LocalTime now = LocalTimeAt(std::time(nullptr));
    ReplaceFile(outDir + "/index.html", IndexPage(history, index, units, now));
    ReplaceFile(outDir + "/year.html", YearPage(history, units, now));
    return {history.notes, history.sampleCount};
}

}  // namespace vtl
