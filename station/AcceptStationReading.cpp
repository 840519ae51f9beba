/*
 * Fills the program's weather figures from program.stationReading, which must be decoded
 * beforehand, and takes them back when the gust or the temperature is beyond belief.
 * AcceptStationReading copies the old figures, lets FillWeatherFromReading overwrite them in
 * place, then either restores the copy or adds the wind chill. Its result tells
 * DecodeUntilAccepted whether to keep the record or try another.
 */
#include "program/Program.h"
#include "station/Conversions.h"
#include "station/RecordDecoding.h"
#include "station/WeatherFromReading.h"
#include "station/WindChill.h"

namespace vtl {

namespace {

// Compared with "greater than", so exactly 150 still passes.
constexpr float MostPlausible = 150;  // mph of gust, degrees F

// The weather as it was before a reading, so that an implausible one leaves no trace in it
// (the members that keep their last value included).
struct WeatherSnapshot {
    CurrentWeatherData current;
    DailyExtremesData today;
    YesterdayExtremesData yesterday;
    LongTermRecordsData allTime;

    explicit WeatherSnapshot(const Program& p)
        : current(p.CurrentWeather), today(p.DailyExtremes), yesterday(p.YesterdayExtremes),
          allTime(p.LongTermRecords) {}
    // Puts back all four structures that filling writes to. The reading itself is not part of the
    // snapshot.
    void RestoreInto(Program& p) const {
        p.CurrentWeather = current;
        p.DailyExtremes = today;
        p.YesterdayExtremes = yesterday;
        p.LongTermRecords = allTime;
    }
};

// A missing direction counts as byte 0 and so reads " N ", the same as a true north.
std::string PointOf(const std::optional<int>& directionByte) {
    return DirectionToPoint(directionByte.value_or(0)).point;
}

void FillWeatherFromReading(Program& program) {
    const StationReading& r = program.stationReading;
    CurrentWeatherData& now = program.CurrentWeather;

    CompassPoint wind = DirectionToPoint(r.windDirectionByte.value_or(0));
    now.WindDirectionPoint = wind.point;
    now.WindDirectionDegrees = wind.degrees;
    CompassPoint gust = DirectionToPoint(r.gustDirectionByte.value_or(0));
    now.GustDirectionPoint = gust.point;
    now.GustDirectionDegrees = gust.degrees;
    // FillExtremesFromReading sets the values and times of these extremes but not their wind
    // directions, so they are set here.
    program.YesterdayExtremes.HighWindDirection = PointOf(r.yesterday.highWindDirectionByte);
    program.LongTermRecords.HighWindDirection = PointOf(r.longTerm.highWindDirectionByte);
    program.DailyExtremes.HighWindDirection = PointOf(r.today.highWindDirectionByte);

    now.WindGust = SpeedMph(ValueOrZero(r.gustSpeedTenthsKmh));
    now.WindSpeed = SpeedMph(ValueOrZero(r.windSpeedTenthsKmh));
    now.OutdoorTemp =
        TemperatureF(ValueOrZero(r.outdoorTempTenthsF), program.config.TempCorrection);

    FillExtremesFromReading(program);

    // Stays in hundredths of an inch.
    now.RainToday = ValueOrZero(r.rainTodayHundredthsIn);

    // A missing pressure shows as 0, while BarometerTenthsMb keeps its last value.
    if (!r.pressureTenthsMb) {
        now.Barometer = 0;
    } else {
        now.BarometerTenthsMb = static_cast<float>(*r.pressureTenthsMb);
        // For example 10132 tenths of a millibar become 29.92 inches. A result outside 27.4 to
        // 31.6 is shown as 0, just like a missing one.
        now.Barometer = CurrentPressureInHg(now.BarometerTenthsMb);
        if (now.Barometer < 27.4f || now.Barometer > 31.6f) now.Barometer = 0;
    }
    now.PressureChange3h = CurrentPressureInHg(ValueOrZero(r.pressureChange3hTenthsMb));

    // Without humidity the dew point is not touched and keeps its last value.
    if (!r.humidityTenthsPercent) {
        now.Humidity = 0;
    } else {
        now.Humidity = static_cast<float>(*r.humidityTenthsPercent) / 10.0f;
        now.DewPoint = ValueOrZero(r.dewPointTenthsF) / 10.0f;
    }
}

}  // namespace

bool AcceptStationReading(Program& program) {
    const WeatherSnapshot before(program);
    FillWeatherFromReading(program);
    CurrentWeatherData& now = program.CurrentWeather;
    if (now.WindGust > MostPlausible || now.OutdoorTemp > MostPlausible) {
        before.RestoreInto(program);
        return false;
    }
    // From 51 degrees up the wind chill is left as it was.
    if (now.OutdoorTemp < 51) now.WindChill = WindChillOf(now.WindSpeed, now.OutdoorTemp);
    return true;
}

}  // namespace vtl
