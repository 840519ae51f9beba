/*
 * Copies the extremes of today, yesterday and the long term from the station reading into the
 * program's structures, turning raw units into shown ones on the way. ExtremeReader holds the two
 * settings the conversions need, the temperature correction and the year, so every field goes
 * through the same rules. It runs in the middle of FillWeatherFromReading, and
 * AcceptStationReading undoes its work if the reading is refused.
 */
#include "program/Program.h"
#include "station/Conversions.h"
#include "station/RecordDecoding.h"
#include "station/WeatherFromReading.h"

namespace vtl {

namespace {

// An absent value or time reads 0, as a record's "----" always has.
class ExtremeReader {
public:
    ExtremeReader(int tempCorrection, int currentYear)
        : tempCorrection_(tempCorrection), currentYear_(currentYear) {}

    // The station's own unit, unconverted.
    float Raw(const StationExtreme& e) const { return ValueOrZero(e.value); }
    // The correction is in tenths as well: a raw 725 with a correction of 5 gives 72.0.
    float Temp(const StationExtreme& e) const { return TemperatureF(Raw(e), tempCorrection_); }
    // Not rounded, unlike the current pressure, so the two can differ in the later decimals.
    float Pressure(const StationExtreme& e) const { return RecordedPressureInHg(Raw(e)); }
    // Minutes are counted from midnight, so 870 stands for 14:30, and a missing time reads the
    // same as midnight.
    std::string Time(const StationExtreme& e) const {
        return RecordTimeText(ValueOrZero(e.minuteOfDay));
    }
    // The count starts at 0 for 1 January of currentYear_, and OwnExtremes gives negative counts
    // for days in earlier years.
    std::string Date(const StationExtreme& e) const {
        return RecordDateText(ValueOrZero(e.daysFromNewYear), currentYear_);
    }

private:
    int tempCorrection_;
    int currentYear_;
};

}  // namespace

void FillExtremesFromReading(Program& program) {
    const StationReading& r = program.stationReading;
    // The clock is read once, so all dates of one reading use the same year. It must be the year
    // the day counts were made from, or the record dates come out wrong.
    const ExtremeReader f(program.config.TempCorrection, program.clock.Now().year);

    DailyExtremesData& today = program.DailyExtremes;
    today.LowChill = f.Temp(r.today.lowChillTenthsF);
    today.LowChillTime = f.Time(r.today.lowChillTenthsF);
    today.LowTemp = f.Temp(r.today.lowTempTenthsF);
    today.LowTempTime = f.Time(r.today.lowTempTenthsF);
    // Today's wind is kept both raw and in mph: 1000 tenths of km/h become 62.1 mph, cut downward.
    // Yesterday and the long term get the raw value only.
    today.HighWindRaw = f.Raw(r.today.highWindTenthsKmh);
    today.HighWind = SpeedMph(today.HighWindRaw);
    today.HighWindTime = f.Time(r.today.highWindTenthsKmh);
    today.HighTemp = f.Temp(r.today.highTempTenthsF);
    today.HighTempTime = f.Time(r.today.highTempTenthsF);

    YesterdayExtremesData& yesterday = program.YesterdayExtremes;
    yesterday.LowTemp = f.Temp(r.yesterday.lowTempTenthsF);
    yesterday.LowTempTime = f.Time(r.yesterday.lowTempTenthsF);
    yesterday.LowBarometer = f.Pressure(r.yesterday.lowPressureTenthsMb);
    yesterday.LowBarometerTime = f.Time(r.yesterday.lowPressureTenthsMb);
    yesterday.HighWindRaw = f.Raw(r.yesterday.highWindTenthsKmh);
    yesterday.HighWindTime = f.Time(r.yesterday.highWindTenthsKmh);
    yesterday.HighTemp = f.Temp(r.yesterday.highTempTenthsF);
    yesterday.HighTempTime = f.Time(r.yesterday.highTempTenthsF);
    yesterday.HighBarometer = f.Pressure(r.yesterday.highPressureTenthsMb);
    yesterday.HighBarometerTime = f.Time(r.yesterday.highPressureTenthsMb);
    // Remains in hundredths of an inch, unlike the long-term rain below.
    yesterday.Rain = ValueOrZero(r.yesterday.rainHundredthsIn);

    // Long-term records can be from any day, so these alone carry a date beside the time.
    LongTermRecordsData& allTime = program.LongTermRecords;
    allTime.LowTempDate = f.Date(r.longTerm.lowTempTenthsF);
    allTime.LowTemp = f.Temp(r.longTerm.lowTempTenthsF);
    allTime.LowTempTime = f.Time(r.longTerm.lowTempTenthsF);
    allTime.LowBarometerDate = f.Date(r.longTerm.lowPressureTenthsMb);
    allTime.LowBarometer = f.Pressure(r.longTerm.lowPressureTenthsMb);
    allTime.LowBarometerTime = f.Time(r.longTerm.lowPressureTenthsMb);
    allTime.HighWindDate = f.Date(r.longTerm.highWindTenthsKmh);
    allTime.HighWindRaw = f.Raw(r.longTerm.highWindTenthsKmh);
    allTime.HighWindTime = f.Time(r.longTerm.highWindTenthsKmh);
    allTime.HighTempDate = f.Date(r.longTerm.highTempTenthsF);
    allTime.HighTemp = f.Temp(r.longTerm.highTempTenthsF);
    allTime.HighTempTime = f.Time(r.longTerm.highTempTenthsF);
    allTime.HighBarometerDate = f.Date(r.longTerm.highPressureTenthsMb);
    allTime.HighBarometer = f.Pressure(r.longTerm.highPressureTenthsMb);
    allTime.HighBarometerTime = f.Time(r.longTerm.highPressureTenthsMb);
    allTime.RainDate = f.Date(r.longTerm.rainHundredthsIn);
    // Turned into inches here: 125 hundredths become 1.25.
    allTime.Rain = f.Raw(r.longTerm.rainHundredthsIn) / 100.0f;
}

}  // namespace vtl
