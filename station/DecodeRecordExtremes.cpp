/*
 * Fills today's, yesterday's and the long-term extremes from fixed positions in the StationRecord.
 * A small reader combines field parsing with the conversion each value needs, so the assignments
 * below amount to a map of the record. The decoding calls this before it has judged the record
 * plausible, and puts the old values back if it is not.
 */
#include "program/Program.h"
#include "station/Conversions.h"
#include "station/RecordDecoding.h"

namespace vtl {

namespace {

// Keeps a reference to the record, not a copy, so a reader must not outlive the text or be used
// after StationRecord is replaced.
class FieldReader {
public:
    FieldReader(const std::string& record, int tempCorrection, int currentYear)
        : record_(record), tempCorrection_(tempCorrection), currentYear_(currentYear) {}

    // Positions count from 1 and name the first of four digits.
    float Raw(int position) const { return ParseHexField(record_, position); }
    // The correction applies to a "----" field too: raw 0 with a correction of 20 gives -2.0.
    float Temp(int position) const { return TemperatureF(Raw(position), tempCorrection_); }
    float Pressure(int position) const { return RecordedPressureInHg(Raw(position)); }
    std::string Time(int position) const { return RecordTimeText(Raw(position)); }
    std::string Date(int position) const { return RecordDateText(Raw(position), currentYear_); }

private:
    const std::string& record_;
    int tempCorrection_;
    int currentYear_;
};

}  // namespace

// The high-wind directions are not touched here: the record decoding sets them itself.
void DecodeRecordExtremes(Program& program) {
    // The year is taken once, so all dates of one decode count from the same January 1.
    FieldReader f(program.StationRecord, program.config.TempCorrection, program.clock.Now().year);

    DailyExtremesData& today = program.DailyExtremes;
    today.LowChill = f.Temp(74);
    today.LowChillTime = f.Time(78);
    today.LowTemp = f.Temp(102);
    today.LowTempTime = f.Time(106);
    today.HighWindRaw = f.Raw(250);
    today.HighWind = SpeedMph(today.HighWindRaw);
    today.HighWindTime = f.Time(254);
    today.HighTemp = f.Temp(278);
    today.HighTempTime = f.Time(282);

    YesterdayExtremesData& yesterday = program.YesterdayExtremes;
    yesterday.LowTemp = f.Temp(110);
    yesterday.LowTempTime = f.Time(114);
    yesterday.LowBarometer = f.Pressure(130);
    yesterday.LowBarometerTime = f.Time(134);
    yesterday.HighWindRaw = f.Raw(258);
    yesterday.HighWindTime = f.Time(262);
    yesterday.HighTemp = f.Temp(294);
    yesterday.HighTempTime = f.Time(298);
    yesterday.HighBarometer = f.Pressure(314);
    yesterday.HighBarometerTime = f.Time(318);
    yesterday.Rain = f.Raw(426);

    LongTermRecordsData& allTime = program.LongTermRecords;
    allTime.LowTempDate = f.Date(118);
    allTime.LowTemp = f.Temp(122);
    allTime.LowTempTime = f.Time(126);
    allTime.LowBarometerDate = f.Date(154);
    allTime.LowBarometer = f.Pressure(158);
    allTime.LowBarometerTime = f.Time(162);
    allTime.HighWindDate = f.Date(266);
    allTime.HighWindRaw = f.Raw(270);
    allTime.HighWindTime = f.Time(274);
    allTime.HighTempDate = f.Date(302);
    allTime.HighTemp = f.Temp(306);
    allTime.HighTempTime = f.Time(310);
    allTime.HighBarometerDate = f.Date(330);
    allTime.HighBarometer = f.Pressure(334);
    allTime.HighBarometerTime = f.Time(338);
    allTime.RainDate = f.Date(430);
    // Divided here, so a raw 250 is stored as 2.5, while yesterday's rain above stays as the raw
    // count.
    allTime.Rain = f.Raw(434) / 100.0f;
}

}  // namespace vtl
