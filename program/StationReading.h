// One reading of the weather station: every value it reports, each in the unit its name gives.
// It is the one thing a station source hands to the rest of the program; nothing after the
// source reads the station's own text.
//
// The contract for a source (the serial record's decoder is one):
// - Fill what the station reports and leave the rest std::nullopt. An absent value is read
//   everywhere exactly as the serial record's "----" field: the panel, the update line, the
//   reports and the beacons show a missing pressure or humidity (and with it the dew point) as
//   not available, the log marks them missing, and every other absent value reads 0 (as "----"
//   always has).
//   So a partial reading needs no special case anywhere after the source.
// - The units are the station's raw ones, whole numbers: tenths of km/h, tenths of a degree F,
//   tenths of a percent, tenths of a millibar, hundredths of an inch. Temperatures are as
//   measured; the configured correction is applied after the source. Values are those of a
//   signed 16-bit field (rain counters read as unsigned where they are logged).
// - A direction is a byte: 0-255 over the full circle, 0 north, clockwise.
// - Times of day are minutes after midnight of the station's clock; dates are days after
//   January 1 of the current year (negative: an earlier year).
// - The highs and lows are the station's own. A source whose sensors keep none leaves them
//   empty; they then read as a record's "----" extremes do.
// - rainTodayHundredthsIn counts from the station's midnight; the program zeroes it itself
//   at 00:00 should the station be late.
//
// A source stores the reading in Program::stationReading and calls AcceptStationReading
// (station/WeatherFromReading.h): that fills the weather model (the current values, the highs
// and lows) unless the reading is implausible, and the update cycle, the panel, the logs, the
// beacons and the reports take it from there. The serial link does so through
// station/RecordInHand.h (TakeStationRecord) and DecodeStationValues, which check the text first.
#pragma once

#include <optional>

namespace vtl {

// One of the station's highs or lows: the value and when it happened.
struct StationExtreme {
    std::optional<int> value;            // in the unit the member's name gives
    std::optional<int> minuteOfDay;      // minutes after midnight
    std::optional<int> daysFromNewYear;  // long-term records only

    bool operator==(const StationExtreme&) const = default;
};

struct TodayExtremesReading {
    StationExtreme lowChillTenthsF;
    StationExtreme lowTempTenthsF;
    StationExtreme highTempTenthsF;
    StationExtreme highWindTenthsKmh;
    std::optional<int> highWindDirectionByte;

    bool operator==(const TodayExtremesReading&) const = default;
};

struct YesterdayExtremesReading {
    StationExtreme lowTempTenthsF;
    StationExtreme highTempTenthsF;
    StationExtreme highWindTenthsKmh;
    std::optional<int> highWindDirectionByte;
    StationExtreme lowPressureTenthsMb;
    StationExtreme highPressureTenthsMb;
    std::optional<int> rainHundredthsIn;

    bool operator==(const YesterdayExtremesReading&) const = default;
};

struct LongTermRecordsReading {
    StationExtreme lowTempTenthsF;
    StationExtreme highTempTenthsF;
    StationExtreme highWindTenthsKmh;
    std::optional<int> highWindDirectionByte;
    StationExtreme lowPressureTenthsMb;
    StationExtreme highPressureTenthsMb;
    StationExtreme rainHundredthsIn;  // the wettest day: its total and date

    bool operator==(const LongTermRecordsReading&) const = default;
};

struct StationReading {
    std::optional<int> windSpeedTenthsKmh;
    std::optional<int> windDirectionByte;
    std::optional<int> gustSpeedTenthsKmh;
    std::optional<int> gustDirectionByte;
    std::optional<int> outdoorTempTenthsF;
    std::optional<int> indoorTempTenthsF;
    std::optional<int> humidityTenthsPercent;
    std::optional<int> indoorHumidityTenthsPercent;
    std::optional<int> dewPointTenthsF;
    std::optional<int> pressureTenthsMb;
    std::optional<int> pressureChange3hTenthsMb;
    std::optional<int> rainTodayHundredthsIn;
    std::optional<int> stationClockMinuteOfDay;

    TodayExtremesReading today;
    YesterdayExtremesReading yesterday;
    LongTermRecordsReading longTerm;

    bool operator==(const StationReading&) const = default;
};

// An absent value where it is not shown as missing: 0, as the record's "----" reads.
inline float ValueOrZero(const std::optional<int>& value) {
    return static_cast<float>(value.value_or(0));
}

}  // namespace vtl
