// The field rules of a station record: hexadecimal fields, compass points, unit conversions,
// the station's times and dates.
#include <gtest/gtest.h>

#include "station/Conversions.h"
#include "station/RecordDecoding.h"
#include "station/WindChill.h"
#include "support/RecordText.h"

namespace vtl {
namespace {

using test::RecordText;

// Four hexadecimal digits are read as two's complement: FF9C is 65436 - 65536 = -100, and 8000 is
// the lowest value, -32768. Lower-case digits count as well, and dashes give 0, the same as a true
// zero.
TEST(ParseHexField, ReadsSignedSixteenBitFieldsAndMissingOnesAsZero) {
    std::string record = RecordText()
                             .Chars(6, "FF9C")
                             .Chars(10, "7FFF")
                             .Chars(14, "8000")
                             .Chars(18, "----")
                             .Chars(22, "00f6");
    EXPECT_EQ(ParseHexField(record, 6), -100.0f);
    EXPECT_EQ(ParseHexField(record, 10), 32767.0f);
    EXPECT_EQ(ParseHexField(record, 14), -32768.0f);
    EXPECT_EQ(ParseHexField(record, 18), 0.0f);
    EXPECT_EQ(ParseHexField(record, 22), 246.0f);
    // A record cut short reads its missing fields as 0.
    EXPECT_EQ(ParseHexField(record.substr(0, 100), 450), 0.0f);
}

// The byte divides the circle into 256 steps, so a point spans 16 of them, centred on its multiple
// of 16: NNE runs from 0x09 to 0x18. NNW ends at 0xF7 and so has only 15, as 0xF8 already reads
// north. North is written 360, and half degrees go up: 22.5 is 023.
TEST(DirectionToPoint, SixteenPointsWithTheNarrowNorthNorthWest) {
    struct Case {
        int directionByte;
        const char* point;
        const char* degrees;
    };
    const Case cases[] = {
        {0x00, " N ", "360"}, {0x08, " N ", "360"}, {0x09, "NNE", "023"}, {0x18, "NNE", "023"},
        {0x19, " NE", "045"}, {0x48, " E ", "090"}, {0x80, " S ", "180"}, {0x88, " S ", "180"},
        {0x89, "SSW", "203"}, {0xC0, " W ", "270"}, {0xE8, " NW", "315"}, {0xE9, "NNW", "338"},
        {0xF7, "NNW", "338"}, {0xF8, " N ", "360"}, {0xFF, " N ", "360"},
    };
    for (const Case& c : cases) {
        CompassPoint p = DirectionToPoint(c.directionByte);
        EXPECT_EQ(p.point, c.point) << c.directionByte;
        EXPECT_EQ(p.degrees, c.degrees) << c.directionByte;
    }
}

// Speeds are cut down to tenths, but current pressures are rounded to the nearest hundredth.
// Recorded pressures keep the plain quotient, so the expected value is written as the same single
// precision expression. A negative correction raises the temperature: 723 + 5 = 728.
TEST(Conversions, SinglePrecisionResultsToTheLastDigit) {
    EXPECT_EQ(SpeedMph(100), 6.2f);  // 62.14 cut down to 62
    EXPECT_EQ(SpeedMph(0), 0.0f);
    EXPECT_EQ(SpeedMph(253), 15.7f);
    EXPECT_EQ(TemperatureF(-100, 0), -10.0f);
    EXPECT_EQ(TemperatureF(-100, 15), -11.5f);
    EXPECT_EQ(TemperatureF(723, -5), 72.8f);
    EXPECT_EQ(CurrentPressureInHg(10118), 29.88f);
    EXPECT_EQ(CurrentPressureInHg(-10), -0.03f);  // -2.95 goes to -3
    EXPECT_EQ(RecordedPressureInHg(10118), 10118.0f / 338.639f);
    EXPECT_EQ(Celsius(212), 212 * 0.5555556f - 160.0f / 9.0f);
}

// The arguments are wind in mph, then degrees Fahrenheit. Negative results also go to the nearest
// whole degree, so -24.33 becomes -24.
TEST(WindChill, RoundsTheFormulaToTheNearestDegree) {
    EXPECT_EQ(WindChillOf(10, 30), 16);   // 15.94
    EXPECT_EQ(WindChillOf(20, 10), -24);  // -24.33
    EXPECT_EQ(WindChillOf(4.5f, 38.2f), 37);  // 36.83
}

// A field of -1 is taken as unsigned: 65535 minutes are 1092 hours and 15 minutes, and of 1092:15
// only the last five characters remain.
TEST(RecordTimeText, MinutesAfterMidnightAsHoursAndMinutes) {
    EXPECT_EQ(RecordTimeText(0), "00:00");
    EXPECT_EQ(RecordTimeText(65), "01:05");
    EXPECT_EQ(RecordTimeText(750), "12:30");
    EXPECT_EQ(RecordTimeText(1439), "23:59");
    EXPECT_EQ(RecordTimeText(-1), "92:15");  // 65535 minutes; the last five characters
}

// Counts may leave the given year in either direction. Day 365 is the last day of the leap year
// 2000 but the first day after 2001, and -366 from 2001 crosses the whole of 2000.
TEST(RecordDateText, DayCountsFromNewYearOfTheCurrentYear) {
    EXPECT_EQ(RecordDateText(0, 2000), "01/01/2000");
    EXPECT_EQ(RecordDateText(-1, 2000), "12/31/1999");
    EXPECT_EQ(RecordDateText(59, 2000), "02/29/2000");
    EXPECT_EQ(RecordDateText(59, 1999), "03/01/1999");
    EXPECT_EQ(RecordDateText(365, 2000), "12/31/2000");
    EXPECT_EQ(RecordDateText(365, 2001), "01/01/2002");
    EXPECT_EQ(RecordDateText(-366, 2001), "01/01/2000");
    for (int year = 1996; year <= 2004; ++year)
        EXPECT_EQ(RecordDateText(0, year), "01/01/" + std::to_string(year));
    EXPECT_EQ(RecordDateText(0, 2100), "01/01/2100");
    EXPECT_EQ(RecordDateText(59, 2100), "03/01/2100");  // not a leap year
}

}  // namespace
}  // namespace vtl
