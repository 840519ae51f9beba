/*
 * Turns the fixed positions of a serial record's text into the optional numbers of a
 * StationReading. ReadingOfRecord wraps the text in a FieldsOf, which cuts out a field, tells the
 * missing mark from a number and parses the rest; the current values, today, yesterday and the
 * long-term records are then filled in turn. Nothing here tests the header, the length or whether
 * a value is plausible, so a reading comes back for whatever text is passed in.
 */
#include "station/RecordDecoding.h"

#include "station/StationRecordLayout.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

namespace p = stationpos;

// A field reads as ParseHexField reads it, so a damaged or cut-off field keeps its leading
// digits; only the station's own "----" is no value.
class FieldsOf {
public:
    explicit FieldsOf(const std::string& record) : record_(record) {}

    // The missing mark is tested first because ParseHexField would turn it into 0, a believable
    // reading. Numbers are signed 16-bit, so a temperature field of FFF6 is -10 tenths, or -1.0
    // degree; a float holds that range exactly, so the cast to int loses nothing.
    std::optional<int> Value(int position) const {
        if (TextSlice(record_, position, p::ValueDigits) == p::MissingValue) return std::nullopt;
        return static_cast<int>(ParseHexField(record_, position));
    }
    // Cuts out its own digits because ParseHexField always takes four characters, while a
    // direction has its own width and missing mark.
    std::optional<int> Direction(int position) const {
        std::string digits = TextSlice(record_, position, p::DirectionDigits);
        if (digits == p::MissingDirection) return std::nullopt;
        return static_cast<int>(ParseNumber("&H" + digits));
    }
    // Value and time are tested for the missing mark separately, so either can be absent without
    // the other. The empty last member is the date.
    StationExtreme Timed(int position, int timePosition) const {
        return {Value(position), Value(timePosition), std::nullopt};
    }
    // The date comes first in the arguments but last in the StationExtreme.
    StationExtreme Dated(int datePosition, int position, int timePosition) const {
        return {Value(position), Value(timePosition), Value(datePosition)};
    }

private:
    // A reference, not a copy: the record must outlive this object, as the parameter of
    // ReadingOfRecord does.
    const std::string& record_;
};

}  // namespace

StationReading ReadingOfRecord(const std::string& record) {
    const FieldsOf f(record);
    StationReading r;
    r.windSpeedTenthsKmh = f.Value(p::WindSpeed);
    r.windDirectionByte = f.Direction(p::WindDirection);
    r.gustSpeedTenthsKmh = f.Value(p::GustSpeed);
    r.gustDirectionByte = f.Direction(p::GustDirection);
    r.outdoorTempTenthsF = f.Value(p::OutdoorTemp);
    r.indoorTempTenthsF = f.Value(p::IndoorTemp);
    r.humidityTenthsPercent = f.Value(p::Humidity);
    r.indoorHumidityTenthsPercent = f.Value(p::IndoorHumidity);
    r.dewPointTenthsF = f.Value(p::DewPoint);
    r.pressureTenthsMb = f.Value(p::Pressure);
    r.pressureChange3hTenthsMb = f.Value(p::PressureChange3h);
    r.rainTodayHundredthsIn = f.Value(p::RainToday);
    r.stationClockMinuteOfDay = f.Value(p::Clock);

    TodayExtremesReading& today = r.today;
    today.lowChillTenthsF = f.Timed(p::TodayLowChill, p::TodayLowChillTime);
    today.lowTempTenthsF = f.Timed(p::TodayLowTemp, p::TodayLowTempTime);
    today.highTempTenthsF = f.Timed(p::TodayHighTemp, p::TodayHighTempTime);
    today.highWindTenthsKmh = f.Timed(p::TodayHighWind, p::TodayHighWindTime);
    today.highWindDirectionByte = f.Direction(p::TodayHighWindDirection);

    YesterdayExtremesReading& yesterday = r.yesterday;
    yesterday.lowTempTenthsF = f.Timed(p::YesterdayLowTemp, p::YesterdayLowTempTime);
    yesterday.highTempTenthsF = f.Timed(p::YesterdayHighTemp, p::YesterdayHighTempTime);
    yesterday.highWindTenthsKmh = f.Timed(p::YesterdayHighWind, p::YesterdayHighWindTime);
    yesterday.highWindDirectionByte = f.Direction(p::YesterdayHighWindDirection);
    yesterday.lowPressureTenthsMb =
        f.Timed(p::YesterdayLowPressure, p::YesterdayLowPressureTime);
    yesterday.highPressureTenthsMb =
        f.Timed(p::YesterdayHighPressure, p::YesterdayHighPressureTime);
    yesterday.rainHundredthsIn = f.Value(p::YesterdayRain);

    LongTermRecordsReading& longTerm = r.longTerm;
    longTerm.lowTempTenthsF =
        f.Dated(p::AllTimeLowTempDate, p::AllTimeLowTemp, p::AllTimeLowTempTime);
    longTerm.highTempTenthsF =
        f.Dated(p::AllTimeHighTempDate, p::AllTimeHighTemp, p::AllTimeHighTempTime);
    longTerm.highWindTenthsKmh =
        f.Dated(p::AllTimeHighWindDate, p::AllTimeHighWind, p::AllTimeHighWindTime);
    longTerm.highWindDirectionByte = f.Direction(p::AllTimeHighWindDirection);
    longTerm.lowPressureTenthsMb = f.Dated(p::AllTimeLowPressureDate, p::AllTimeLowPressure,
                                           p::AllTimeLowPressureTime);
    longTerm.highPressureTenthsMb = f.Dated(p::AllTimeHighPressureDate, p::AllTimeHighPressure,
                                            p::AllTimeHighPressureTime);
    // Built by hand because this record has a date but no time of day, which neither Timed nor
    // Dated expresses.
    longTerm.rainHundredthsIn = {f.Value(p::AllTimeRain), std::nullopt,
                                 f.Value(p::AllTimeRainDate)};
    return r;
}

}  // namespace vtl
