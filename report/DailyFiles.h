// The two small text files of the daily accounts: WX.HST (one line a day) and YTD.DAT (the
// month and year rain totals).
#pragma once

#include <optional>
#include <string>

#include "report/WeatherHistory.h"

namespace vtl {

// One WX.HST line without its line end: nine fields, texts in double quotes.
std::optional<DailySummary> ParseDailyLine(const std::string& line);

// The lines of WX.HST that can be read; the others are counted in a note.
void AddDailySummaries(const std::string& text, WeatherHistory& history);

// YTD.DAT's two numbers (hundredths of an inch), or nothing when they cannot be read.
std::optional<RainTotals> ParseRainTotals(const std::string& text);

}  // namespace vtl
