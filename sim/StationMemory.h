// What the station remembers on its own: today's and yesterday's highs and lows with their
// times, the all-time records with their dates, the rain of today, yesterday and the long
// term, and the three-hour pressure change. It learns only from the readings it is given, so
// what it reports always agrees with what was read (today's high is never below a reading
// of today). At the station's midnight today becomes yesterday and the rain of today restarts.
#pragma once

#include <cstdint>
#include <deque>

#include "sim/SimWeather.h"

namespace vtl {

struct TimedValue {
    int value = 0;
    int minute = 0;  // minutes after midnight
};

struct DatedValue {
    int value = 0;
    int minute = 0;
    std::int64_t day = 0;  // local days since 1970-01-01
};

struct DayMemory {
    TimedValue highTemp, lowTemp, lowChill, highWind, highPressure, lowPressure;
    int highWindDirection = 0;
    int rain = 0;  // hundredths of an inch
};

struct AllTimeMemory {
    DatedValue highTemp, lowTemp, highWind, highPressure, lowPressure;
    int highWindDirection = 0;
    int rain = 0;  // hundredths of an inch since rainSince
    std::int64_t rainSince = 0;
};

class StationMemory {
public:
    // The all-time records start from seeded values of earlier years, as on a station that
    // has been running for a while.
    StationMemory(std::uint64_t seed, double localSeconds);

    void Record(const WeatherReading& reading, double localSeconds);

    const DayMemory& Today() const { return today_; }
    const DayMemory& Yesterday() const { return yesterday_; }
    const AllTimeMemory& AllTime() const { return allTime_; }
    std::int64_t Day() const { return day_; }
    int PressureChange3h() const;  // tenths of a millibar, signed

private:
    void StartDay(const WeatherReading& reading, int chill, int minute);

    AllTimeMemory allTime_;
    DayMemory today_;
    DayMemory yesterday_;
    std::int64_t day_ = 0;
    bool started_ = false;
    std::int64_t rainTipsAtMidnight_ = 0;
    std::int64_t rainTipsSeen_ = 0;
    struct PressureSample {
        double time;
        int pressure;
    };
    std::deque<PressureSample> pressureHistory_;
};

// Wind chill in tenths of a degree F as the station's readers compute it; the temperature
// itself at 51 degrees and above or when the formula would come out warmer.
int WindChillTenths(int tempTenthsF, int windTenthsKmh);

}  // namespace vtl
