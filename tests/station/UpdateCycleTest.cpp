// The update cycle: change mask, the hourly rain ring, the wind chill from the gust, the update
// line in rows 15-22 and the history of the last 20 updates.
#include <gtest/gtest.h>

#include "station/WindChill.h"
#include "support/RecordText.h"
#include "support/StationSamples.h"
#include "tests/station/ExpectedRow.h"
#include "tests/station/WeatherFixture.h"
#include "ui/StationView.h"

namespace vtl {
namespace {

using test::CurrentSampleRecord;
using test::RecordText;
namespace p = stationpos;

class UpdateCycleTest : public test::WeatherFixture {
protected:
    // One cycle on `record`, as the main loop runs it after the record was gathered.
    short Cycle(const RecordText& record) {
        Hold(record);
        RunUpdateCycle(program);
        return program.ChangeTracking.ChangeMask;
    }
    RecordText WithRain(int hundredths) {
        return CurrentSampleRecord().Field(p::RainToday, hundredths);
    }
    // The rain field seeds the ring before the first cycle, as at start-up.
    void SeedRain(float hundredths) { program.RainAccumulation.PreviousRain = hundredths; }
};

TEST_F(UpdateCycleTest, FirstCycleMarksEveryValueThatIsNotZeroOrEmpty) {
    SeedRain(12);
    program.WxQueryAnswered = 1;
    EXPECT_EQ(Cycle(CurrentSampleRecord()), 64 + 32 + 16 + 4 + 2);
    EXPECT_EQ(program.WxQueryAnswered, 0);
    EXPECT_EQ(program.RainAccumulation.RingSlot, 1);
    EXPECT_EQ(program.RainAccumulation.HourRing[1], 0.0f);
    EXPECT_EQ(program.ChangeTracking.LastGustDirectionPoint, " E ");
    EXPECT_EQ(program.ChangeTracking.LastBarometer, 29.88f);

    EXPECT_EQ(Cycle(CurrentSampleRecord()), 0);
    EXPECT_EQ(Cycle(CurrentSampleRecord().Field(p::GustSpeed, 100)), 32);
    RecordText changed =
        CurrentSampleRecord().Field(p::GustSpeed, 100).Field(p::OutdoorTemp, 381).Field(
            p::Humidity, 651);
    EXPECT_EQ(Cycle(changed), 16 + 2);
    EXPECT_EQ(Cycle(changed.Byte(p::GustDirection, 0x00)), 64);
}

TEST_F(UpdateCycleTest, AnEmptyRecordMarksOnlyTheGustDirection) {
    // Every value decodes to 0, but the gust direction reads " N ".
    EXPECT_EQ(Cycle(RecordText()), 64);
}

TEST_F(UpdateCycleTest, PressureBitFollowsEachChange) {
    EXPECT_NE(Cycle(CurrentSampleRecord().Field(p::Pressure, 10132)) & 4, 0);  // 29.92
    EXPECT_NE(Cycle(CurrentSampleRecord().Field(p::Pressure, 10135)) & 4, 0);  // 29.93
    EXPECT_EQ(Cycle(CurrentSampleRecord().Field(p::Pressure, 10135)) & 4, 0);
}

TEST_F(UpdateCycleTest, RainOfTheLastTwelveCycles) {
    SeedRain(0);
    EXPECT_EQ(Cycle(WithRain(3)) & 8, 8);
    EXPECT_EQ(program.RainAccumulation.RainThisHour, 3.0f);
    Cycle(WithRain(6));
    EXPECT_EQ(program.RainAccumulation.RainThisHour, 6.0f);
    for (int i = 3; i <= 12; ++i) EXPECT_EQ(Cycle(WithRain(6)) & 8, 0);
    EXPECT_EQ(program.RainAccumulation.RainThisHour, 6.0f);
    Cycle(WithRain(6));  // slot 1 again: the first increment leaves the ring
    EXPECT_EQ(program.RainAccumulation.RingSlot, 1);
    EXPECT_EQ(program.RainAccumulation.RainThisHour, 3.0f);
    Cycle(WithRain(6));
    EXPECT_EQ(program.RainAccumulation.RainThisHour, 0.0f);
}

TEST_F(UpdateCycleTest, DailyResetOfTheStationCountIsANegativeIncrement) {
    SeedRain(140);
    Cycle(WithRain(150));
    EXPECT_EQ(program.RainAccumulation.RainThisHour, 10.0f);
    EXPECT_EQ(Cycle(WithRain(0)) & 8, 8);
    EXPECT_EQ(program.RainAccumulation.HourRing[2], -150.0f);
    EXPECT_EQ(program.RainAccumulation.RainThisHour, 0.0f);  // -140 is shown as 0
    Cycle(WithRain(100));
    EXPECT_EQ(program.RainAccumulation.RainThisHour, 0.0f);  // -40
    Cycle(WithRain(200));
    EXPECT_EQ(program.RainAccumulation.RainThisHour, 60.0f);
}

TEST_F(UpdateCycleTest, UpdateLineColumns) {
    SeedRain(9);
    Cycle(CurrentSampleRecord());  // 3 hundredths this hour
    // The wind chill comes from the gust: 22.84 with 12.4 mph at 38.2 F.
    EXPECT_EQ(program.CurrentWeather.WindChill, 23);
    std::string expected = std::string(10, ' ') + " E " + "  " + " 12.4  " + " " + " 38.2" +
                           "/ 23 F " + " " + "29.88" + "   " + " 65.0% " + "  0.03/" +
                           " 0.12 in." + "   " + "13:45:12";
    EXPECT_EQ(Row(15), expected + "  ");
    EXPECT_EQ(program.WeatherAreaCursor.row, 16);
    EXPECT_EQ(program.WeatherAreaCursor.column, 1);
    // The panel was redrawn last: its window and the cursor of the area.
    EXPECT_EQ(program.screen.WindowTop(), 1);
    EXPECT_EQ(program.screen.WindowBottom(), 24);
    EXPECT_EQ(program.screen.CursorRow(), 16);
    EXPECT_EQ(Row(14).substr(23, 10), " 38.2/ 23 ");
}

TEST_F(UpdateCycleTest, UpdateLineWithoutPressureHumidityOrShownChill) {
    // 50.5 F, gust 10 mph (raw 161), wind 3.1 mph (raw 50): the chill is recomputed from the
    // gust but not shown, as the line needs a temperature below 50 and a wind above 4.
    Cycle(RecordText()
              .Field(p::OutdoorTemp, 505)
              .Field(p::GustSpeed, 161)
              .Field(p::WindSpeed, 50)
              .Chars(p::Pressure, "----")
              .Chars(p::Humidity, "----"));
    EXPECT_EQ(program.CurrentWeather.WindChill, 41);  // 41.14
    std::string expected = std::string(10, ' ') + " N " + "  " + " 10.0  " + " " + " 50.5" +
                           std::string(8, ' ') + "...." + std::string(5, ' ') + "...." + "  " +
                           "  0.00/" + " 0.00 in." + "   " + "13:45:12";
    EXPECT_EQ(Row(15), expected + "  ");
}

TEST_F(UpdateCycleTest, WeakGustKeepsTheChillOfTheMeanWind) {
    // Gust 4.0 mph (raw 65) is not above 4: the decoding's chill from 3.1 mph at 40 F stays.
    Cycle(RecordText().Field(p::OutdoorTemp, 400).Field(p::GustSpeed, 65).Field(p::WindSpeed, 50));
    EXPECT_EQ(program.CurrentWeather.WindChill, 43);  // 42.83
}

// A metric screen: km/h, degrees C, millibars and millimetres; the history line as well.
TEST_F(UpdateCycleTest, MetricScreenGivesAMetricLine) {
    program.ShowFahrenheit = 0;
    Cycle(CurrentSampleRecord());
    EXPECT_EQ(Row(15), std::string(10, ' ') + " E " + "  " + " 20.0  " + " " + "  3.4" +
                           "/ -5 C " + " " + "1011.8" + "  " + " 65.0% " + "   3.0/" +
                           "  3.0 mm." + "   " + "13:45:12" + "  ");
    EXPECT_EQ(program.UpdateHistory.Lines[1],
              "13:45:12     E   20     3.4    1011.8      3/ 3     65");
}

TEST_F(UpdateCycleTest, LinesScrollWithinTheWeatherArea) {
    for (int i = 0; i < 9; ++i) {
        SetTime(14, i, 0);
        Cycle(CurrentSampleRecord());
    }
    // A line written on row 22 scrolls the area at its line end: row 22 waits blank.
    EXPECT_EQ(Row(22), std::string(80, ' '));
    EXPECT_EQ(Row(21).substr(70, 8), "14:08:00");
    EXPECT_EQ(Row(20).substr(70, 8), "14:07:00");
    EXPECT_EQ(Row(15).substr(70, 8), "14:02:00");
    EXPECT_EQ(Row(14).substr(0, 1), test::FullBlock);  // the bars around the area stay
    EXPECT_EQ(program.WeatherAreaCursor.row, 22);

    // A cleared screen sets the row to 1: the next line starts again at row 15.
    program.WeatherAreaCursor.row = 1;
    SetTime(15, 0, 0);
    Cycle(CurrentSampleRecord());
    EXPECT_EQ(Row(15).substr(70, 8), "15:00:00");
    EXPECT_EQ(program.WeatherAreaCursor.row, 16);
}

TEST_F(UpdateCycleTest, HistoryLineText) {
    SeedRain(9);
    Cycle(CurrentSampleRecord());
    EXPECT_EQ(program.UpdateHistory.Count, 1);
    EXPECT_EQ(program.UpdateHistory.Lines[1],
              "13:45:12     E   12.4   38.2   29.88      3/ 12    65");
}

TEST_F(UpdateCycleTest, HistoryPressureAlwaysHasTwoDecimals) {
    struct Case {
        int field;
        const char* text;
    };
    const Case cases[] = {{10125, " 29.90"}, {10159, " 30.00"}, {0, " 0.00"}};
    for (const Case& c : cases) {
        Cycle(CurrentSampleRecord().Field(p::Pressure, c.field));
        const std::string& line = program.UpdateHistory.Lines[program.UpdateHistory.Count];
        EXPECT_EQ(line.substr(30, std::string(c.text).size()), c.text) << line;
    }
}

TEST_F(UpdateCycleTest, TwentyFirstCycleDropsTheOldestHistoryLine) {
    for (int i = 1; i <= 21; ++i) {
        SetTime(10, i, 0);
        Cycle(CurrentSampleRecord());
    }
    const UpdateHistoryData& history = program.UpdateHistory;
    EXPECT_EQ(history.Count, 20);
    EXPECT_EQ(history.Lines[1].substr(0, 8), "10:02:00");
    EXPECT_EQ(history.Lines[19].substr(0, 8), "10:20:00");
    EXPECT_EQ(history.Lines[20].substr(0, 8), "10:21:00");
}

}  // namespace
}  // namespace vtl
