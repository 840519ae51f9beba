// The pages of the report: index.html (the latest record, today's highs and lows, plots of the
// last 24 hours, 7 days and 31 days) and year.html (the daily lines of WX.HST and the totals of
// YTD.DAT). Both are whole documents with their plots inline: no script, nothing fetched.
#pragma once

#include <string>

#include "report/IndexData.h"
#include "report/ReportUnits.h"
#include "report/WeatherHistory.h"
#include "util/DateTimeText.h"

namespace vtl {

std::string IndexPage(const WeatherHistory& history, const IndexData& data,
                      const ReportUnits& units, const LocalTime& writtenAt);
std::string YearPage(const WeatherHistory& history, const ReportUnits& units,
                     const LocalTime& writtenAt);

// Shared by both pages.
std::string PageStart(const std::string& title, const std::string& subtitle,
                      const std::string& otherPage, const std::string& otherLabel);
std::string NotesSection(const WeatherHistory& history);
std::string PageEnd(const LocalTime& writtenAt);
std::string DayTimeText(long long civilSeconds);  // "12-31-1997 14:05"

}  // namespace vtl
