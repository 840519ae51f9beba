// The two tables of heard weather: the newest report lines and today's extremes per station.
#pragma once

#include <optional>
#include <string>

#include "aprs/WxReport.h"
#include "program/HeardWeatherData.h"

namespace vtl {

// Highest and lowest temperature and highest wind of `call`, from the values the report has;
// a new station takes the next entry, or entry 20 when all are taken. A station is entered
// only with a temperature (the table has no mark for a missing one).
void UpdateHeardWxExtremes(HeardWeatherData& heard, const std::string& call,
                           std::optional<int> temp, std::optional<int> wind,
                           const std::string& time);
// The report as one line of the received-beacons list, without place names.
std::string HeardWxLineText(const std::string& call, const WxReport& report);
// Pushes `line` in as line 1; the oldest falls off a full table.
void AddHeardWxLine(HeardWeatherData& heard, const std::string& line);

}  // namespace vtl
