// The highs and lows a serial station keeps in itself, kept by the program for sensors that
// keep none: today's, yesterday's and the long-term records, in the station's own units
// (tenths of a degree F, tenths of km/h, tenths of a millibar, hundredths of an inch).
//
// A day change (the first observation of a new local date, or RollTo) makes today's values
// yesterday's, the day's rain the wettest day's when it is more, and starts today empty. After
// a gap of more than a day nothing is known of yesterday.
#pragma once

#include <optional>
#include <string>

#include "program/StationReading.h"
#include "util/DateTimeText.h"

namespace vtl {

struct KeptExtreme {
    std::optional<int> value;
    int minute = 0;  // minutes after midnight
    long day = 0;    // days since 1970-01-01

    // Takes `v` when it is beyond the kept value in the direction `higher`.
    bool Offer(int v, int atMinute, long atDay, bool higher);
    static constexpr bool Higher = true, Lower = false;
};

struct KeptDay {
    KeptExtreme lowTemp, highTemp, lowChill, highWind, lowPressure, highPressure;
    std::optional<int> highWindDirection;
    std::optional<int> rain;  // hundredths of an inch
};

struct KeptRecords {
    KeptExtreme lowTemp, highTemp, highWind, lowPressure, highPressure, wettestDay;
    std::optional<int> highWindDirection;
};

// What one reading offers to the extremes.
struct ExtremesObservation {
    std::optional<int> tempTenthsF{};
    std::optional<int> chillTenthsF{};
    std::optional<int> gustTenthsKmh{};
    std::optional<int> gustDirectionByte{};
    std::optional<int> pressureTenthsMb{};
    std::optional<int> rainTodayHundredthsIn{};
};

class OwnExtremes {
public:
    void Observe(const LocalTime& now, const ExtremesObservation& seen);
    void RollTo(long day);
    long Day() const { return day_; }
    // The highs and lows into the reading, dates counted from January 1 of `year`.
    void FillReading(StationReading& reading, int year) const;

    std::string Save() const;
    // False (and nothing changed) for a text that is not a whole saved state.
    bool Load(const std::string& text);

    const KeptDay& Today() const { return today_; }
    const KeptDay& Yesterday() const { return yesterday_; }
    const KeptRecords& Records() const { return records_; }

private:
    long day_ = -1;
    KeptDay today_, yesterday_;
    KeptRecords records_;
};

}  // namespace vtl
