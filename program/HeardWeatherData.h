// Weather reports heard from other stations: the newest lines and today's extremes per station.
#pragma once

#include <array>
#include <string>

namespace vtl {

struct HeardWxExtremesEntry {
    std::string Call;
    int LowTemp = 0;
    std::string LowTime;  // report time: day, hour, minute (six digits)
    int HighTemp = 0;
    std::string HighTime;
    int MaxWind = 0;
    std::string MaxWindTime;
};

inline constexpr int HeardWxSize = 20;

struct HeardWeatherData {
    std::array<std::string, HeardWxSize + 1> HeardWxLines;  // 1-20, 1 the newest; 0 unused
    int HeardWxLineCount = 0;
    std::array<HeardWxExtremesEntry, HeardWxSize + 1> HeardWxExtremes;  // 1-20
    int HeardWxExtremesCount = 0;
    std::string LastWxReportCall;  // duplicate guard
    std::string LastWxReportTime;
};

}  // namespace vtl
