// The weather values in the bars, cell by cell, in both unit modes; nothing in monitor mode.
#include <gtest/gtest.h>

#include "program/StatusLine.h"
#include "support/RecordText.h"
#include "tests/station/ExpectedRow.h"
#include "tests/station/WeatherFixture.h"
#include "ui/Panel.h"
#include "station/StationRecordLayout.h"

namespace vtl {
namespace {

using test::BlackOnGrey;
using test::Degree;
using test::ExpectedRow;
using test::FullBlock;
using test::GreyOnBlue;

// The panel tests expect these headings unchanged around the indoor temperature, which shares row
// 13 with them from column 74.
const std::string MphHeader = "  WIND (MPH)   TEMP/CHILL   BAROM   HUMID    RAIN     DEWPT";
const std::string KphHeader = "  WIND (KPH)   TEMP/CHILL   BAROM   HUMID    RAIN     DEWPT";

// The constructor stores one set of readings in the units the program keeps, and the tests change
// single values before drawing. Temperatures are in degrees F, wind speed in mph and the barometer
// in inches; the raw daily wind is in tenths of km/h and the rain in hundredths of an inch.
class PanelTest : public test::WeatherFixture {
protected:
    PanelTest() {
        // The indoor temperature comes from the held station record, in tenths of a degree, and
        // not from CurrentWeather like the other values.
        Hold(test::RecordText().Field(stationpos::IndoorTemp, 685));  // indoor 68.5 F
        CurrentWeatherData& now = program.CurrentWeather;
        now.WindDirectionPoint = "NNW";
        now.WindSpeed = 4.5f;
        now.OutdoorTemp = 38.2f;
        now.WindChill = 33;
        now.Barometer = 30.02f;
        now.Humidity = 65.0f;
        now.RainToday = 12;
        now.DewPoint = 27.4f;
        DailyExtremesData& today = program.DailyExtremes;
        today.HighTemp = 45.6f;
        today.HighTempTime = "14:05";
        today.LowTemp = 28.3f;
        today.LowTempTime = "06:40";
        today.LowChill = 20.1f;
        today.LowChillTime = "07:15";
        today.HighWindDirection = "WNW";
        // 253 is 25.3 km/h: the bar shows 25 KPH, or 15.7 mph rounded to 16 MPH.
        today.HighWindRaw = 253;
        today.HighWindTime = "12:30";
    }
    ExpectedRow Bar() const { return ExpectedRow(FullBlock[0], GreyOnBlue); }
    ExpectedRow Values() const { return ExpectedRow(' ', BlackOnGrey); }
};

TEST_F(PanelTest, FahrenheitAndMilesPerHour) {
    program.screen.MoveCursor(18, 7);
    DrawPanel(program);

    const CellGrid& cells = sim.Cells();
    Bar().Put(1, std::string(8, ' ') + MphHeader, BlackOnGrey)
        .Put(74, "68.5 F", BlackOnGrey)
        .Check(cells, 13);
    // Row 14 keeps the bar's blocks between the values, so a value written too wide or one column
    // off fails the check. The rain of 12 hundredths appears as 0.12.
    Bar().Put(11, "NNW    4.5", BlackOnGrey)
        .Put(24, " 38.2", BlackOnGrey)
        .Put(29, "/ 33 ", BlackOnGrey)
        .Put(37, "30.02", BlackOnGrey)
        .Put(45, " 65.0%", BlackOnGrey)
        .Put(53, " 0.12", BlackOnGrey)
        .Put(64, "27.4", BlackOnGrey)
        .Check(cells, 14);
    // The daily extremes are rounded to whole degrees: 45.6 becomes 46 and 28.3 becomes 28.
    Values()
        .Put(2, " 46 " + Degree + "F @ 14:05", BlackOnGrey)
        .Put(20, " 28 " + Degree + "F @ 06:40", BlackOnGrey)
        .Put(40, " 20 " + Degree + "F @ 07:15", BlackOnGrey)
        .Put(61, "WNW 16 MPH @ 12:30", BlackOnGrey)
        .Check(cells, 23);

    // The cursor is back where the test put it, but the text window is left at rows 1 to 24.
    Screen& screen = program.screen;
    EXPECT_EQ(screen.WindowTop(), 1);
    EXPECT_EQ(screen.WindowBottom(), 24);
    EXPECT_EQ(screen.CursorRow(), 18);
    EXPECT_EQ(screen.CursorColumn(), 7);
    EXPECT_EQ(screen.Attribute(), GreyOnBlue);
}

// Every value of the bars in one system: km/h, degrees C, millibars and millimetres.
TEST_F(PanelTest, MetricInEveryBar) {
    program.ShowFahrenheit = 0;
    // This field holds tenths of a millibar: 10166 is shown as 1016.6, which is also what 30.02
    // inches come to.
    program.CurrentWeather.BarometerTenthsMb = 10166;
    program.DailyExtremes.HighTemp = 50;
    program.DailyExtremes.LowTemp = 14;
    program.DailyExtremes.LowChill = 50;  // exactly 50 is not shown
    // The status line brings the KPH headings and a fresh bar; the panel then writes the values
    // into it.
    DrawStatusLine(program);
    DrawPanel(program);

    const CellGrid& cells = sim.Cells();
    Bar().Put(1, std::string(8, ' ') + KphHeader, BlackOnGrey)
        .Put(74, "20.3 C", BlackOnGrey)
        .Check(cells, 13);
    // Worked from the constructor's values: 4.5 mph is 7.2 km/h, 38.2 F is 3.4 C and shown as 3, a
    // chill of 33 F is 0.6 C and shown as 1, 0.12 inch is 3.0 mm, and 27.4 F is -2.6 C, shown as
    // -3.
    Bar().Put(11, "NNW    7.2", BlackOnGrey)
        .Put(24, "  3c", BlackOnGrey)
        .Put(28, "/  1c ", BlackOnGrey)
        .Put(37, "1016.6", BlackOnGrey)
        .Put(45, " 65.0%", BlackOnGrey)
        .Put(53, "  3.0", BlackOnGrey)
        .Put(64, " -3c", BlackOnGrey)
        .Check(cells, 14);
    Values()
        .Put(2, " 10 " + Degree + "C @ 14:05", BlackOnGrey)
        .Put(20, "-10 " + Degree + "C @ 06:40", BlackOnGrey)
        .Put(61, "WNW 25 KPH @ 12:30", BlackOnGrey)
        .Check(cells, 23);
}

// Both limits are exclusive: a wind of exactly 4.0 or a temperature of exactly 51.0 gives no
// chill. The cases share one screen, so the blanks expected in the second also show that the "/ 33
// " of the first is overwritten.
TEST_F(PanelTest, WindChillNeedsBelow51DegreesAndAWindAbove4) {
    struct Case {
        float temp;
        float wind;
        const char* cells;  // columns 24-33
    };
    const Case cases[] = {
        {50.9f, 4.1f, " 50.9/ 33 "},
        {50.9f, 4.0f, " 50.9     "},
        {51.0f, 9.0f, " 51.0     "},
    };
    for (const Case& c : cases) {
        program.CurrentWeather.OutdoorTemp = c.temp;
        program.CurrentWeather.WindSpeed = c.wind;
        DrawPanel(program);
        EXPECT_EQ(Row(14).substr(23, 10), c.cells) << c.temp << " " << c.wind;
    }
}

TEST_F(PanelTest, HumidityAndDewPointNeedASensorValue) {
    // The order of the three steps matters: the blocks can be expected only while nothing has been
    // written over them. So humidity 0 comes first, and the dew point is drawn last.
    program.CurrentWeather.Humidity = 0;
    program.CurrentWeather.DewPoint = 99;
    DrawPanel(program);
    // Neither is written: the bar's blocks stay.
    EXPECT_EQ(Row(14).substr(44, 6), std::string(6, FullBlock[0]));
    EXPECT_EQ(Row(14).substr(63, 4), std::string(4, FullBlock[0]));

    // Above 100 the humidity is still shown, but the dew point is withheld; at exactly 100 it
    // appears.
    program.CurrentWeather.Humidity = 101;
    DrawPanel(program);
    EXPECT_EQ(Row(14).substr(44, 6), "101.0%");
    EXPECT_EQ(Row(14).substr(63, 4), std::string(4, FullBlock[0]));

    program.CurrentWeather.Humidity = 100;
    DrawPanel(program);
    EXPECT_EQ(Row(14).substr(63, 4), "99.0");
}

TEST_F(PanelTest, NegativeIndoorTemperature) {
    // The four characters are a signed 16-bit number in hexadecimal: FFEC is -20, in tenths of a
    // degree -2.0.
    Hold(test::RecordText().Chars(stationpos::IndoorTemp, "FFEC"));
    DrawPanel(program);
    EXPECT_EQ(Row(13).substr(73, 6), "-2.0 F");
}

TEST_F(PanelTest, NothingInMonitorMode) {
    program.ReceiveOnlyMode = 1;
    // A window of rows 15 to 22 is set because a normal drawing leaves 1 to 24, so a change would
    // be noticed.
    program.screen.SetTextWindow(15, 22);
    program.screen.MoveCursor(19, 3);
    // This is a copy by value, so it keeps the old cells while DrawPanel runs.
    CellGrid before = sim.Cells();
    DrawPanel(program);
    EXPECT_TRUE(sim.Cells() == before);
    EXPECT_EQ(program.screen.WindowTop(), 15);
    EXPECT_EQ(program.screen.WindowBottom(), 22);
    EXPECT_EQ(program.screen.CursorRow(), 19);
    EXPECT_EQ(program.screen.CursorColumn(), 3);
}

}  // namespace
}  // namespace vtl
