// Decoding a whole record into the shared weather: field rules, the header check and the
// plausibility resynchronisation, the pressure and humidity rules, the wind chill threshold.
#include <gtest/gtest.h>

#include "station/RecordDecoding.h"
#include "station/StationRecordLayout.h"
#include "station/WeatherFromReading.h"
#include "station/WindChill.h"
#include "support/RecordText.h"
#include "support/StationSamples.h"
#include "tests/station/WeatherFixture.h"
#include "ui/StationView.h"

namespace vtl {
namespace {

using test::CurrentSampleRecord;
using test::RecordText;
namespace p = stationpos;

// Each test puts a record into the program with Hold, runs DecodeStationRecord or
// FillExtremesFromReading, and compares the program's shared members. Where the held record is to
// be rejected, StationSends first queues what the station transmits next, because decoding then
// reads on from that input.
class DecodeStationRecordTest : public test::WeatherFixture {};

// The float comparisons are exact, so a conversion must yield the very single precision value of
// the literal, such as 6.2f, and not merely one close to it.
TEST_F(DecodeStationRecordTest, FillsTheCurrentWeatherAndRedrawsThePanel) {
    Hold(CurrentSampleRecord());
    DecodeStationRecord(program);

    const CurrentWeatherData& now = program.CurrentWeather;
    EXPECT_EQ(now.WindSpeed, 6.2f);
    EXPECT_EQ(now.WindDirectionPoint, "NNW");
    EXPECT_EQ(now.WindDirectionDegrees, "338");
    EXPECT_EQ(now.WindGust, 12.4f);
    EXPECT_EQ(now.GustDirectionPoint, " E ");
    EXPECT_EQ(now.GustDirectionDegrees, "090");
    EXPECT_EQ(now.OutdoorTemp, 38.2f);
    EXPECT_EQ(now.RainToday, 12.0f);
    // The tenths of a millibar are kept beside the inches made from them: 10118 / 338.639 =
    // 29.878, rounded to 29.88.
    EXPECT_EQ(now.BarometerTenthsMb, 10118.0f);
    EXPECT_EQ(now.Barometer, 29.88f);
    EXPECT_EQ(now.PressureChange3h, -0.03f);
    EXPECT_EQ(now.Humidity, 65.0f);
    EXPECT_EQ(now.DewPoint, 27.4f);
    // The chill takes the mean wind of 6.2 mph, not the gust of 12.4. This line ties the member to
    // the decoded inputs; the next one pins the number, so an error inside the formula shows as
    // well.
    EXPECT_EQ(now.WindChill, WindChillOf(6.2f, 38.2f));
    EXPECT_EQ(now.WindChill, 33);  // 32.73
    EXPECT_EQ(program.YesterdayExtremes.HighWindDirection, "NNE");
    EXPECT_EQ(program.DailyExtremes.HighWindDirection, " NE");
    EXPECT_EQ(program.LongTermRecords.HighWindDirection, "SSW");

    // The point name fills three characters and the speed is right-aligned in the seven after it.
    // Nothing but the decoding call can have drawn this text.
    EXPECT_EQ(Row(14).substr(10, 10), "NNW    6.2");
    EXPECT_EQ(Row(14).substr(23, 10), " 38.2/ 33 ");
}

TEST_F(DecodeStationRecordTest, TemperatureCorrectionIsTakenOffInTenths) {
    // FF9C is -100 as a signed field. The correction is in the same tenths and is subtracted: -100
    // - 15 = -115, or -11.5 degrees, so a positive correction lowers the reading.
    for (auto [correction, expected] : {std::pair{0, -10.0f}, std::pair{15, -11.5f}}) {
        program.config.TempCorrection = correction;
        Hold(RecordText().Chars(p::OutdoorTemp, "FF9C"));
        DecodeStationRecord(program);
        EXPECT_EQ(program.CurrentWeather.OutdoorTemp, expected) << "correction " << correction;
    }
}

// The correction of 15 tenths comes off the chill and the temperatures of today, yesterday and all
// time alike: 205 - 15 = 190 gives 19.0, and -115 - 15 = -130 gives -13.0. Pressure, wind and rain
// are expected without it.
TEST_F(DecodeStationRecordTest, ExtremesFillEveryMemberByItsRule) {
    program.config.TempCorrection = 15;
    // The three markers make any write to a direction visible at the end of the test.
    program.DailyExtremes.HighWindDirection = "old";
    program.YesterdayExtremes.HighWindDirection = "old";
    program.LongTermRecords.HighWindDirection = "old";
    // The times of day all differ, so a time read from another extreme's position gives a wrong
    // text. The direction bytes hold valid points on purpose: they must be ignored here although
    // they could be decoded.
    Hold(RecordText()
             .Field(p::TodayLowChill, 205)
             .Field(p::TodayLowChillTime, 65)
             .Field(p::TodayLowTemp, 255)
             .Field(p::TodayLowTempTime, 750)
             .Field(p::YesterdayLowTemp, 315)
             .Field(p::YesterdayLowTempTime, 1439)
             .Field(p::AllTimeLowTempDate, 59)
             .Field(p::AllTimeLowTemp, -115)
             .Field(p::AllTimeLowTempTime, 61)
             .Field(p::YesterdayLowPressure, 10000)
             .Field(p::YesterdayLowPressureTime, 120)
             .Field(p::AllTimeLowPressureDate, -1)
             .Field(p::AllTimeLowPressure, 9500)
             .Field(p::AllTimeLowPressureTime, 180)
             .Field(p::TodayHighWind, 253)
             .Field(p::TodayHighWindTime, 240)
             .Field(p::YesterdayHighWind, 300)
             .Field(p::YesterdayHighWindTime, 300)
             .Field(p::AllTimeHighWindDate, 31)
             .Field(p::AllTimeHighWind, 1000)
             .Field(p::AllTimeHighWindTime, 360)
             .Field(p::TodayHighTemp, 815)
             .Field(p::TodayHighTempTime, 420)
             .Field(p::YesterdayHighTemp, 915)
             .Field(p::YesterdayHighTempTime, 480)
             .Field(p::AllTimeHighTempDate, 365)
             .Field(p::AllTimeHighTemp, 1065)
             .Field(p::AllTimeHighTempTime, 540)
             .Field(p::YesterdayHighPressure, 10300)
             .Field(p::YesterdayHighPressureTime, 600)
             .Field(p::AllTimeHighPressureDate, 100)
             .Field(p::AllTimeHighPressure, 10500)
             .Field(p::AllTimeHighPressureTime, 660)
             .Field(p::YesterdayRain, 57)
             .Field(p::AllTimeRainDate, 0)
             .Field(p::AllTimeRain, 4567)
             .Byte(p::YesterdayHighWindDirection, 0x10)
             .Byte(p::TodayHighWindDirection, 0x30)
             .Byte(p::AllTimeHighWindDirection, 0x90));
    FillExtremesFromReading(program);

    const DailyExtremesData& today = program.DailyExtremes;
    EXPECT_EQ(today.LowChill, 19.0f);
    EXPECT_EQ(today.LowChillTime, "01:05");
    EXPECT_EQ(today.LowTemp, 24.0f);
    EXPECT_EQ(today.LowTempTime, "12:30");
    // The raw field stays in tenths of km/h beside the converted speed: 253 x 0.6214 = 157.2, cut
    // down to 157, is 15.7 mph.
    EXPECT_EQ(today.HighWindRaw, 253.0f);
    EXPECT_EQ(today.HighWind, 15.7f);
    EXPECT_EQ(today.HighWindTime, "04:00");
    EXPECT_EQ(today.HighTemp, 80.0f);
    EXPECT_EQ(today.HighTempTime, "07:00");

    const YesterdayExtremesData& yesterday = program.YesterdayExtremes;
    EXPECT_EQ(yesterday.LowTemp, 30.0f);
    EXPECT_EQ(yesterday.LowTempTime, "23:59");
    // Recorded pressures are not rounded to hundredths as the current one is: 10000 / 338.639
    // stays 29.52997, hence the tolerance instead of an exact comparison.
    EXPECT_NEAR(yesterday.LowBarometer, 29.52997, 1e-5);
    EXPECT_EQ(yesterday.LowBarometerTime, "02:00");
    EXPECT_EQ(yesterday.HighWindRaw, 300.0f);  // kept raw
    EXPECT_EQ(yesterday.HighWindTime, "05:00");
    EXPECT_EQ(yesterday.HighTemp, 90.0f);
    EXPECT_EQ(yesterday.HighTempTime, "08:00");
    EXPECT_NEAR(yesterday.HighBarometer, 30.41587, 1e-5);
    EXPECT_EQ(yesterday.HighBarometerTime, "10:00");
    // Yesterday's rain remains the field's plain number, while the all-time rain below is divided
    // by 100: 4567 becomes 45.67.
    EXPECT_EQ(yesterday.Rain, 57.0f);

    const LongTermRecordsData& allTime = program.LongTermRecords;
    // Day counts start at 0 for January 1st. January and 28 days of February make 59, so day 59 is
    // February 29th in the leap year 2000.
    EXPECT_EQ(allTime.LowTempDate, "02/29/2000");
    EXPECT_EQ(allTime.LowTemp, -13.0f);
    EXPECT_EQ(allTime.LowTempTime, "01:01");
    EXPECT_EQ(allTime.LowBarometerDate, "12/31/1999");
    EXPECT_NEAR(allTime.LowBarometer, 28.05347, 1e-5);
    EXPECT_EQ(allTime.LowBarometerTime, "03:00");
    EXPECT_EQ(allTime.HighWindDate, "02/01/2000");
    EXPECT_EQ(allTime.HighWindRaw, 1000.0f);
    EXPECT_EQ(allTime.HighWindTime, "06:00");
    EXPECT_EQ(allTime.HighTempDate, "12/31/2000");
    EXPECT_EQ(allTime.HighTemp, 105.0f);
    EXPECT_EQ(allTime.HighTempTime, "09:00");
    EXPECT_EQ(allTime.HighBarometerDate, "04/10/2000");
    EXPECT_NEAR(allTime.HighBarometer, 31.00647, 1e-5);
    EXPECT_EQ(allTime.HighBarometerTime, "11:00");
    EXPECT_EQ(allTime.RainDate, "01/01/2000");
    EXPECT_EQ(allTime.Rain, 45.67f);

    // The directions belong to the record decoding.
    EXPECT_EQ(today.HighWindDirection, "old");
    EXPECT_EQ(yesterday.HighWindDirection, "old");
    EXPECT_EQ(allTime.HighWindDirection, "old");
}

// The record gives only a day count, so the year comes from the program's date. In 1999 day 59 is
// already March 1st, and -1 falls into the year before.
TEST_F(DecodeStationRecordTest, DatesCountFromTheCurrentYear) {
    SetDate(1999, 7, 4);
    Hold(RecordText().Field(p::AllTimeLowTempDate, 59).Field(p::AllTimeRainDate, -1));
    DecodeStationRecord(program);
    EXPECT_EQ(program.LongTermRecords.LowTempDate, "03/01/1999");
    EXPECT_EQ(program.LongTermRecords.RainDate, "12/31/1998");
}

// A pressure outside the range sets Barometer to 0 but still stores its tenths of a millibar; a
// missing field sets Barometer to 0 and leaves the tenths alone.
TEST_F(DecodeStationRecordTest, PressureRangeAndMissingField) {
    struct Case {
        const char* field;
        float barometer;
        float tenthsMb;  // what BarometerTenthsMb holds afterwards (it starts at 9999)
    };
    // Both ends of the range are accepted: 243F is 9279, giving 27.40, and 29CD is 10701, giving
    // 31.60. A hundredth beyond either end gives 0.
    const Case cases[] = {
        {"2786", 29.88f, 10118},  // 10118 tenths of a millibar
        {"243B", 0.0f, 9275},     // 27.39 is out of range
        {"243F", 27.4f, 9279},
        {"29CD", 31.6f, 10701},
        {"29CF", 0.0f, 10703},    // 31.61
        {"----", 0.0f, 9999},     // kept
    };
    for (const Case& c : cases) {
        // Without this reset the last case would find the 10703 of the case before it, and 9999 is
        // a value that no field in the table yields.
        program.CurrentWeather.BarometerTenthsMb = 9999;
        Hold(RecordText().Chars(p::Pressure, c.field));
        DecodeStationRecord(program);
        EXPECT_EQ(program.CurrentWeather.Barometer, c.barometer) << c.field;
        EXPECT_EQ(program.CurrentWeather.BarometerTenthsMb, c.tenthsMb) << c.field;
    }
}

// The first decode leaves a dew point of 27.4. In the second the humidity is missing, so the dew
// point field, though present with 300, must not be taken.
TEST_F(DecodeStationRecordTest, MissingHumidityKeepsTheDewPoint) {
    Hold(CurrentSampleRecord());
    DecodeStationRecord(program);
    Hold(CurrentSampleRecord().Chars(p::Humidity, "----").Field(p::DewPoint, 300));
    DecodeStationRecord(program);
    EXPECT_EQ(program.CurrentWeather.Humidity, 0.0f);
    EXPECT_EQ(program.CurrentWeather.DewPoint, 27.4f);
}

// The limit is strict: 510 tenths, exactly 51 degrees, leaves the marker 99 in place, while 509
// has the chill calculated.
TEST_F(DecodeStationRecordTest, WindChillOnlyBelowFiftyOneDegrees) {
    program.CurrentWeather.WindChill = 99;
    Hold(CurrentSampleRecord().Field(p::OutdoorTemp, 510));
    DecodeStationRecord(program);
    EXPECT_EQ(program.CurrentWeather.WindChill, 99);

    Hold(CurrentSampleRecord().Field(p::OutdoorTemp, 509));
    DecodeStationRecord(program);
    EXPECT_EQ(program.CurrentWeather.WindChill, 47);  // 46.74 from the mean wind of 6.2 mph
}

TEST_F(DecodeStationRecordTest, BadHeaderIsReportedAndTheNextWholeLineDecoded) {
    // The report is written at the cursor, so placing it at row 17, column 1 fixes where the test
    // looks for the message.
    program.screen.SetTextWindow(15, 22);
    program.screen.MoveCursor(17, 1);
    Hold(CurrentSampleRecord().Chars(p::Header, "CR&0"));  // one character late
    // The text up to the carriage return stands for the rest of a broken line and is read past.
    // The 400 marks the following record, so 40.0 degrees can only come from that one.
    StationSends("0000\r" + CurrentSampleRecord().Field(p::OutdoorTemp, 400).Line());

    DecodeStationRecord(program);

    EXPECT_EQ(Row(17).substr(0, 18), "Bad Dat$ at Update");
    // The held text is replaced too, so later readers of StationRecord see the record that was
    // decoded and not the rejected one.
    EXPECT_EQ(program.StationRecord, CurrentSampleRecord().Field(p::OutdoorTemp, 400).Text());
    EXPECT_EQ(program.CurrentWeather.OutdoorTemp, 40.0f);
}

TEST_F(DecodeStationRecordTest, ImplausibleRecordLeavesNoTraceAndTheNextOneIsDecoded) {
    // 160 mph of gust, with values in fields that the next record leaves empty.
    Hold(CurrentSampleRecord().Field(p::GustSpeed, 2575).Field(p::TodayHighTemp, 9990));
    // A missing pressure keeps the old tenths and a missing humidity keeps the old dew point.
    // These two gaps therefore would expose anything the rejected record had left behind.
    RecordText next = CurrentSampleRecord()
                          .Field(p::OutdoorTemp, 400)
                          .Chars(p::Pressure, "----")
                          .Chars(p::Humidity, "----");
    StationSends("0000\r" + next.Line());

    DecodeStationRecord(program);

    const CurrentWeatherData& now = program.CurrentWeather;
    EXPECT_EQ(program.StationRecord, next.Text());
    EXPECT_EQ(now.WindGust, 12.4f);
    EXPECT_EQ(now.OutdoorTemp, 40.0f);
    EXPECT_EQ(now.Barometer, 0.0f);
    EXPECT_EQ(now.BarometerTenthsMb, 0.0f);  // not the 10118 of the implausible record
    EXPECT_EQ(now.DewPoint, 0.0f);
    EXPECT_EQ(program.DailyExtremes.HighTemp, 0.0f);
}

// The limit itself is still plausible: 1501 tenths is rejected and 1500 accepted. The 1501 queued
// last must stay undecoded, since decoding ends with the first acceptable record.
TEST_F(DecodeStationRecordTest, TemperatureAbove150IsImplausibleAndExactly150IsNot) {
    Hold(CurrentSampleRecord().Field(p::OutdoorTemp, 1501));
    StationSends("\r" + CurrentSampleRecord().Field(p::OutdoorTemp, 1500).Line() +
                 "\r" + CurrentSampleRecord().Field(p::OutdoorTemp, 1501).Line());
    DecodeStationRecord(program);
    EXPECT_EQ(program.CurrentWeather.OutdoorTemp, 150.0f);
}

TEST_F(DecodeStationRecordTest, ResynchronisesAsOftenAsNeeded) {
    Hold(CurrentSampleRecord().Field(p::GustSpeed, 2575));
    // The gusts convert to 160.0 mph in the held record, then 186.4, 150.0 and 6.2. The third is
    // within the limit, so its header alone is what disqualifies it.
    StationSends("\r" + CurrentSampleRecord().Field(p::GustSpeed, 3000).Line() +
                 "\r" +
                 CurrentSampleRecord().Field(p::GustSpeed, 2414).Chars(p::Header, "XX").Line() +
                 "\r" + CurrentSampleRecord().Field(p::GustSpeed, 100).Line());
    DecodeStationRecord(program);
    // The record with the bad header is reported and read past without being decoded.
    EXPECT_EQ(program.CurrentWeather.WindGust, 6.2f);
}

}  // namespace
}  // namespace vtl
