#include "program/Program.h"
#include <cctype>
#include <string_view>
#include "station/Conversions.h"
#include "station/RecordDecoding.h"
#include "station/StationLink.h"
#include "station/WindChill.h"
#include "util/Error.h"

namespace vtl {

namespace {

constexpr std::size_t FirstFieldIndex = 5;  // position 6: after the line feed and the header
constexpr std::size_t FieldsEndIndex = 453;  // after the 112th field at positions 450-453
constexpr int MaxAttempts = 3;

bool HasRecordHeader(const std::string& record) {
    return record.size() >= 3 && record.compare(1, 2, "&C") == 0;
}

bool FieldIsMissing(const std::string& record, int position) {
    return record.size() >= static_cast<std::size_t>(position) + 3 &&
           record.compare(static_cast<std::size_t>(position) - 1, 4, "----") == 0;
}

std::string TwoDigitsAt(const std::string& record, int position) {
    if (static_cast<std::size_t>(position) > record.size()) return {};
    return record.substr(static_cast<std::size_t>(position) - 1, 2);
}

// The shared records as they were before an attempt, so that an implausible record leaves
// no trace in them (the members that keep their last value included).
struct WeatherSnapshot {
    CurrentWeatherData current;
    DailyExtremesData today;
    YesterdayExtremesData yesterday;
    LongTermRecordsData allTime;

    explicit WeatherSnapshot(const Program& p)
        : current(p.CurrentWeather), today(p.DailyExtremes), yesterday(p.YesterdayExtremes),
          allTime(p.LongTermRecords) {}
    void RestoreInto(Program& p) const {
        p.CurrentWeather = current;
        p.DailyExtremes = today;
        p.YesterdayExtremes = yesterday;
        p.LongTermRecords = allTime;
    }
};

void DecodeCurrentRecord(Program& program) {
    const std::string& record = program.StationRecord;
    CurrentWeatherData& now = program.CurrentWeather;

    CompassPoint wind = DirectionToPoint(TwoDigitsAt(record, 12));
    now.WindDirectionPoint = wind.point;
    now.WindDirectionDegrees = wind.degrees;
    CompassPoint gust = DirectionToPoint(TwoDigitsAt(record, 20));
    now.GustDirectionPoint = gust.point;
    now.GustDirectionDegrees = gust.degrees;
    program.YesterdayExtremes.HighWindDirection = DirectionToPoint(TwoDigitsAt(record, 446)).point;
    program.LongTermRecords.HighWindDirection = DirectionToPoint(TwoDigitsAt(record, 452)).point;
    program.DailyExtremes.HighWindDirection = DirectionToPoint(TwoDigitsAt(record, 448)).point;

    now.WindGust = SpeedMph(ParseHexField(record, 14));
    now.WindSpeed = SpeedMph(ParseHexField(record, 6));
    now.OutdoorTemp = TemperatureF(ParseHexField(record, 26), program.config.TempCorrection);

    DecodeRecordExtremes(program);

    now.RainToday = ParseHexField(record, 30);

    if (FieldIsMissing(record, 34)) {
        now.Barometer = 0;
    } else {
        now.BarometerTenthsMb = ParseHexField(record, 34);
        now.Barometer = CurrentPressureInHg(now.BarometerTenthsMb);
        if (now.Barometer < 27.4f || now.Barometer > 31.6f) now.Barometer = 0;
    }
    now.PressureChange3h = CurrentPressureInHg(ParseHexField(record, 38));

    if (FieldIsMissing(record, 54)) {
        now.Humidity = 0;
    } else {
        now.Humidity = ParseHexField(record, 54) / 10.0f;
        now.DewPoint = ParseHexField(record, 62) / 10.0f;
    }
}

}  // namespace

// Each field four hexadecimal digits or "----": a record of anything else (a station that
// lost its framing, line noise) is no weather at all.
bool FieldsAreHex(const std::string& record) {
    // Whole fields only: the carriage return that framing by length takes along is no field.
    for (std::size_t at = FirstFieldIndex; at + 4 <= record.size() && at < FieldsEndIndex;
         at += 4) {
        const std::string_view field = std::string_view(record).substr(at, 4);
        if (field == "----") continue;
        for (char c : field)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

void DecodeUntilAccepted(Program& program) {
    for (int attempt = 1;; ++attempt) {
        if (!HasRecordHeader(program.StationRecord)) {
            program.screen.Print({"Bad Dat$ at Update"});
            ResyncStationRecord(program);
        }
        if (FieldsAreHex(program.StationRecord)) {
            WeatherSnapshot before(program);
            DecodeCurrentRecord(program);
            const CurrentWeatherData& now = program.CurrentWeather;
            if (now.WindGust <= 150 && now.OutdoorTemp <= 150) break;
            before.RestoreInto(program);
        }
        // A station that sends nothing else must not hold the loop for ever.
        if (attempt == MaxAttempts) RaiseError(err::DeviceFault, "no usable station record");
        ResyncStationRecord(program);
    }
    program.acceptedRecord = program.StationRecord;
}

void DecodeStationValues(Program& program) {
    try {
        DecodeUntilAccepted(program);
    } catch (const VentroloError&) {
        // The update cycle decodes the record again: it must be the last one accepted.
        if (!program.acceptedRecord.empty()) program.StationRecord = program.acceptedRecord;
        throw;
    }

    CurrentWeatherData& now = program.CurrentWeather;
    if (now.OutdoorTemp < 51) now.WindChill = WindChillOf(now.WindSpeed, now.OutdoorTemp);
}

}  // namespace vtl
