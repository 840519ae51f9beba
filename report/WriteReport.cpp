#include "report/WriteReport.h"

#include <ctime>
#include <filesystem>

#include "report/ReportPages.h"
#include "util/Error.h"
#include "util/File.h"

namespace vtl {

namespace {

LocalTime LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    return t;
}

}  // namespace

ReportResult WriteReport(const std::string& stationDir, const std::string& outDir,
                         const ReportUnits& units) {
    std::error_code ec;
    if (!std::filesystem::is_directory(stationDir, ec))
        RaiseError(err::PathNotFound, "no station directory " + stationDir);
    std::filesystem::create_directories(outDir, ec);
    if (ec) RaiseErrno(ec.value(), "cannot create " + outDir);

    WeatherHistory history = ReadWeatherHistory(stationDir);
    LocalTime now = LocalNow();
    ReplaceFile(outDir + "/index.html", IndexPage(history, units, now));
    ReplaceFile(outDir + "/year.html", YearPage(history, units, now));
    return {history.notes, history.samples.size()};
}

}  // namespace vtl
