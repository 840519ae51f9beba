// The record's layout against a record of known bytes, what a field that is missing, damaged or
// cut off reads as, and a reading with values absent taken like a record with "----" fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "records/LogFiles.h"
#include "station/RecordDecoding.h"
#include "station/StationRecordLayout.h"
#include "station/UpdateCycle.h"
#include "station/WeatherFromReading.h"
#include "support/RecordText.h"
#include "tests/station/WeatherFixture.h"

namespace vtl {
namespace {

namespace p = stationpos;
using test::RecordText;

// Field k (1-112) holds the bytes k and 255 - k: its value tells which field it came from, and
// a direction in its low byte (or, in field 111, in its high byte too) does as well.
std::string NumberedRecord() {
    // Five header characters come before field 1, so field k starts at character 4k + 2, counting
    // from 1.
    std::string record = "\n&CR&";
    char digits[8];
    for (int k = 1; k <= 112; ++k) {
        // Both numbers stay below 256 for k up to 112, so each field is exactly four digits: field
        // 1 is 01FE, field 112 is 708F.
        std::snprintf(digits, sizeof digits, "%02X%02X", k, 255 - k);
        record += digits;
    }
    return record;
}
// The field read as one number, high byte first: field 1 gives 256 + 254 = 510. This equals 255 *
// (k + 1), so no two fields share a value, and the largest, 28815, stays below 32768 and is not
// made negative by a signed reading.
constexpr int FromField(int k) { return k * 256 + 255 - k; }

// Many of these numbers are impossible for what they stand for, such as 4590 as the clock's minute
// of the day. Decoding passes them on unchanged; plausibility is judged later, in
// AcceptStationReading.
TEST(StationReading, EveryValueComesFromItsFieldOfTheRecord) {
    const StationReading r = ReadingOfRecord(NumberedRecord());
    struct Case {
        const char* what;
        // Optional, so that an absent value differs from every expected number and fails its case.
        std::optional<int> got;
        int expected;
    };
    // For a direction, 255 - k is the low byte of field k. Field 111 holds two of them:
    // yesterday's is its high byte, 111, and today's its low byte, 144.
    const Case cases[] = {
        {"wind", r.windSpeedTenthsKmh, FromField(1)},
        {"wind direction", r.windDirectionByte, 255 - 2},
        {"gust", r.gustSpeedTenthsKmh, FromField(3)},
        {"gust direction", r.gustDirectionByte, 255 - 4},
        {"outdoor", r.outdoorTempTenthsF, FromField(6)},
        {"rain today", r.rainTodayHundredthsIn, FromField(7)},
        {"pressure", r.pressureTenthsMb, FromField(8)},
        {"3-hour change", r.pressureChange3hTenthsMb, FromField(9)},
        {"indoor", r.indoorTempTenthsF, FromField(12)},
        {"humidity", r.humidityTenthsPercent, FromField(13)},
        {"indoor humidity", r.indoorHumidityTenthsPercent, FromField(14)},
        {"dew point", r.dewPointTenthsF, FromField(15)},
        {"clock", r.stationClockMinuteOfDay, FromField(17)},
        {"today low chill", r.today.lowChillTenthsF.value, FromField(18)},
        {"today low chill time", r.today.lowChillTenthsF.minuteOfDay, FromField(19)},
        {"today low", r.today.lowTempTenthsF.value, FromField(25)},
        {"today low time", r.today.lowTempTenthsF.minuteOfDay, FromField(26)},
        {"yesterday low", r.yesterday.lowTempTenthsF.value, FromField(27)},
        {"yesterday low time", r.yesterday.lowTempTenthsF.minuteOfDay, FromField(28)},
        {"record low date", r.longTerm.lowTempTenthsF.daysFromNewYear, FromField(29)},
        {"record low", r.longTerm.lowTempTenthsF.value, FromField(30)},
        {"record low time", r.longTerm.lowTempTenthsF.minuteOfDay, FromField(31)},
        {"yesterday low pressure", r.yesterday.lowPressureTenthsMb.value, FromField(32)},
        {"yesterday low pressure time", r.yesterday.lowPressureTenthsMb.minuteOfDay, FromField(33)},
        {"record low pressure date", r.longTerm.lowPressureTenthsMb.daysFromNewYear, FromField(38)},
        {"record low pressure", r.longTerm.lowPressureTenthsMb.value, FromField(39)},
        {"record low pressure time", r.longTerm.lowPressureTenthsMb.minuteOfDay, FromField(40)},
        {"today high wind", r.today.highWindTenthsKmh.value, FromField(62)},
        {"today high wind time", r.today.highWindTenthsKmh.minuteOfDay, FromField(63)},
        {"yesterday high wind", r.yesterday.highWindTenthsKmh.value, FromField(64)},
        {"yesterday high wind time", r.yesterday.highWindTenthsKmh.minuteOfDay, FromField(65)},
        {"record wind date", r.longTerm.highWindTenthsKmh.daysFromNewYear, FromField(66)},
        {"record wind", r.longTerm.highWindTenthsKmh.value, FromField(67)},
        {"record wind time", r.longTerm.highWindTenthsKmh.minuteOfDay, FromField(68)},
        {"today high", r.today.highTempTenthsF.value, FromField(69)},
        {"today high time", r.today.highTempTenthsF.minuteOfDay, FromField(70)},
        {"yesterday high", r.yesterday.highTempTenthsF.value, FromField(73)},
        {"yesterday high time", r.yesterday.highTempTenthsF.minuteOfDay, FromField(74)},
        {"record high date", r.longTerm.highTempTenthsF.daysFromNewYear, FromField(75)},
        {"record high", r.longTerm.highTempTenthsF.value, FromField(76)},
        {"record high time", r.longTerm.highTempTenthsF.minuteOfDay, FromField(77)},
        {"yesterday high pressure", r.yesterday.highPressureTenthsMb.value, FromField(78)},
        {"yesterday high pressure time", r.yesterday.highPressureTenthsMb.minuteOfDay,
         FromField(79)},
        {"record high pressure date", r.longTerm.highPressureTenthsMb.daysFromNewYear,
         FromField(82)},
        {"record high pressure", r.longTerm.highPressureTenthsMb.value, FromField(83)},
        {"record high pressure time", r.longTerm.highPressureTenthsMb.minuteOfDay, FromField(84)},
        {"yesterday rain", r.yesterday.rainHundredthsIn, FromField(106)},
        {"record rain date", r.longTerm.rainHundredthsIn.daysFromNewYear, FromField(107)},
        {"record rain", r.longTerm.rainHundredthsIn.value, FromField(108)},
        {"yesterday high wind direction", r.yesterday.highWindDirectionByte, 111},
        {"today high wind direction", r.today.highWindDirectionByte, 255 - 111},
        {"record wind direction", r.longTerm.highWindDirectionByte, 255 - 112},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    // The highs and lows of a day carry no date.
    EXPECT_EQ(r.today.highTempTenthsF.daysFromNewYear, std::nullopt);
    EXPECT_EQ(r.yesterday.lowTempTenthsF.daysFromNewYear, std::nullopt);
}

TEST(StationReading, MissingDamagedAndCutOffFields) {
    // GustDirection is the position of the field's low byte, so the dashes start two characters
    // earlier to cover all four digits.
    const std::string record = RecordText()
                                   .Chars(p::Pressure, "----")
                                   .Chars(p::GustDirection - 2, "----")
                                   .Chars(p::Humidity, "1x34")
                                   .Chars(p::OutdoorTemp, "FF9C")
                                   .Text();
    const StationReading r = ReadingOfRecord(record);
    EXPECT_EQ(r.pressureTenthsMb, std::nullopt);
    EXPECT_EQ(r.gustDirectionByte, std::nullopt);
    EXPECT_EQ(r.humidityTenthsPercent, 1);   // the leading digits, as every hexadecimal text
    // FF9C is 65436 unsigned; less 65536 that is -100, or -10.0 F.
    EXPECT_EQ(r.outdoorTempTenthsF, -100);   // signed
    // A field the test never wrote reads as a present 0, unlike one filled with dashes.
    EXPECT_EQ(r.windSpeedTenthsKmh, 0);

    // Cut off in the clock field: its two digits read, the fields after it are 0, not absent.
    const StationReading cut = ReadingOfRecord(record.substr(0, p::Clock + 1));
    EXPECT_EQ(cut.stationClockMinuteOfDay, 0);
    // The low chill is field 18, right after the clock in field 17, so it lies wholly beyond the
    // cut.
    EXPECT_EQ(cut.today.lowChillTenthsF.value, 0);
    // Zeros cannot show how the two remaining digits are weighted, so this record has "12" there.
    // It reads as 18, not as hexadecimal 1200: the lost digits are not filled in with zeros.
    EXPECT_EQ(ReadingOfRecord(RecordText().Chars(p::Clock, "12").Text().substr(0, p::Clock + 1))
                  .stationClockMinuteOfDay,
              0x12);
}

// A reading of another source: wind, gust, temperature and rain only.
StationReading WindTemperatureAndRain() {
    // Members left unset here must stay absent, because the comparison below matches them with
    // dashed fields.
    StationReading r;
    r.windSpeedTenthsKmh = 100;
    r.gustSpeedTenthsKmh = 201;
    r.outdoorTempTenthsF = 382;
    r.rainTodayHundredthsIn = 12;
    return r;
}

// A suite of its own, since GoogleTest does not let TEST and TEST_F share a suite name.
class PartialReadingTest : public test::WeatherFixture {};

TEST(StationReading, APartialReadingIsThatOfARecordWithTheOtherFieldsMissing) {
    std::string record = "\n&CR&";
    // Unwritten fields would read as 0 rather than absent, so every field gets dashes first.
    for (int k = 1; k <= p::FieldCount; ++k) record += "----";
    // The dashed text goes in first, from position 1; placed after the Field calls it would
    // overwrite their values.
    record = RecordText()
                 .Chars(1, record)
                 .Field(p::WindSpeed, 100)
                 .Field(p::GustSpeed, 201)
                 .Field(p::OutdoorTemp, 382)
                 .Field(p::RainToday, 12)
                 .Text();
    EXPECT_EQ(ReadingOfRecord(record), WindTemperatureAndRain());
}

TEST_F(PartialReadingTest, FlowsThroughTheWeatherThePanelAndTheLog) {
    // Set before the reading is accepted, and not 0, so that a kept dew point can be told from a
    // cleared one.
    program.CurrentWeather.DewPoint = 27.4f;
    program.stationReading = WindTemperatureAndRain();
    ASSERT_TRUE(AcceptStationReading(program));

    const CurrentWeatherData& now = program.CurrentWeather;
    // 20.1 km/h is about 12.49 mph; the tenths are cut off, not rounded to 12.5.
    EXPECT_EQ(now.WindGust, 12.4f);
    EXPECT_EQ(now.OutdoorTemp, 38.2f);
    // An absent direction shows as north, the same as a direction byte of 0.
    EXPECT_EQ(now.GustDirectionPoint, " N ");
    EXPECT_EQ(now.Barometer, 0.0f);   // not available
    EXPECT_EQ(now.Humidity, 0.0f);    // not available, and the dew point kept
    EXPECT_EQ(now.DewPoint, 27.4f);
    EXPECT_EQ(program.DailyExtremes.HighTempTime, "00:00");

    program.screen.SetTextWindow(15, 22);
    AdvanceUpdateCycle(program);
    // Offset 36 is where the pressure column starts: 10 blanks, then 3 + 2 + 7 + 1 + 5 + 7 + 1
    // characters up to and including the chill.
    EXPECT_EQ(Row(15).substr(36, 4), "....");
    EXPECT_EQ(Row(15).substr(45, 4), "....");

    const std::string update = LogUpdateBytes(program.stationReading, 4 | 2);
    // The first byte is the mask, 4 | 2 = 6. The explicit length 5 is needed because the text
    // contains zero bytes, at the first of which a plain literal would end.
    EXPECT_EQ(update, std::string("\x06\x00\x00\xFF\xFF", 5));
    const std::string header = LogHeaderBytes(program.stationReading, program.clock.Now());
    // With no count, substr runs to the end, so this also fixes the header's length at 14 + 4 = 18
    // bytes.
    EXPECT_EQ(header.substr(14), std::string("\xFF\xFF\xFF\xFF", 4));
}

TEST_F(PartialReadingTest, AnImplausibleReadingLeavesTheWeatherAsItWas) {
    // Differs from the reading's 38.2, so a partly applied reading would show.
    program.CurrentWeather.OutdoorTemp = 50.0f;
    program.stationReading = WindTemperatureAndRain();
    program.stationReading.gustSpeedTenthsKmh = 2575;  // 160 mph
    // The gust alone rejects the whole reading, though its temperature would pass by itself.
    EXPECT_FALSE(AcceptStationReading(program));
    EXPECT_EQ(program.CurrentWeather.OutdoorTemp, 50.0f);
}

}  // namespace
}  // namespace vtl
