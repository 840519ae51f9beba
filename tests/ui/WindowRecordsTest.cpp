// The yesterday and long-term windows, and the bracket of every window command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aprs/AprsFixture.h"
#include "support/Errors.h"
#include "ui/PopupWindows.h"
#include "ui/WindowCommands.h"

namespace vtl::test {
namespace {

// Removes blanks at the end only. A text of nothing but blanks gives npos, which is caught before
// the + 1 could wrap it to 0.
std::string TextTrimmed(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The constructor fills yesterday's extremes and the long-term records with different values, so a
// window that reads the wrong set fails. They are kept in degrees F, inches of mercury, tenths of
// km/h for the wind and hundredths of an inch for yesterday's rain, and converted when shown.
class WindowRecordsTest : public AprsFixture {
protected:
    WindowRecordsTest() {
        // This stays "N" while the tests switch ShowFahrenheit, and the wind is still expected in
        // km/h there: in these windows ShowFahrenheit decides the wind's unit too.
        program.config.KphDisplay = "N";
        program.CurrentWeather.Barometer = 29.92f;
        program.CurrentWeather.PressureChange3h = -0.06f;
        auto& y = program.YesterdayExtremes;
        y.HighTemp = 58.3f;
        y.HighTempTime = "14:10";
        y.LowTemp = -4.5f;
        y.LowTempTime = "05:45";
        y.HighWindRaw = 250;
        y.HighWindDirection = "WNW";
        y.HighWindTime = "13:05";
        y.Rain = 125;
        y.HighBarometer = 30.12f;
        y.HighBarometerTime = "09:00";
        y.LowBarometer = 29.81f;
        y.LowBarometerTime = "18:30";
        auto& l = program.LongTermRecords;
        // Resets the fields that are not set below, such as the rain, so that they start from a
        // known value.
        l = {};
        l.HighTemp = 101.2f;
        l.HighTempTime = "14:30";
        l.HighTempDate = "07/04/1996";
        l.LowTemp = -21.0f;
        l.LowTempTime = "06:15";
        l.LowTempDate = "01/19/1994";
        l.HighWindRaw = 1000;
        // Directions are three characters wide; the leading blank keeps the wind speed in its
        // column.
        l.HighWindDirection = " NW";
        l.HighWindTime = "16:40";
        l.HighWindDate = "03/13/1993";
        l.HighBarometer = 30.85f;
        l.HighBarometerTime = "10:00";
        l.HighBarometerDate = "12/24/1995";
        l.LowBarometer = 28.71f;
        l.LowBarometerTime = "03:20";
        l.LowBarometerDate = "11/11/1998";
        sim.SetTickHook(1, [this] { shots.push_back(Rows()); });
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows(26);
        for (int row = 1; row <= 25; ++row) rows[row] = Row(row);
        return rows;
    }
    // Cells `from` to `to` of a row.
    std::string Cells(int row, int from, int to) const {
        // Both columns count from 1 and are included: 20 to 29 gives the ten characters of
        // "Yesterday:".
        return Row(row).substr(from - 1, to - from + 1);
    }
    void WriteLongFile() {
        // A title comes first, then the high and low temperature, the wind, the high and low
        // barometer and a last value with a date. The wind line has a direction behind its number,
        // and that number is in mph as displayed, unlike the raw tenths of km/h in the program's
        // records.
        dir.Write("LONG.VTL",
                  "\"MY RECORDS\"\r\n105.5,\"15:15\",\"07/21/1991\"\r\n"
                  "-30.5,\"07:00\",\"02/02/1996\"\r\n"
                  "88.2,\"SSE\",\"20:20\",\"09/09/1989\"\r\n31.02,\"11:11\",\"01/01/1990\"\r\n"
                  "28.05,\"04:04\",\"04/04/1984\"\r\n55.5,\"12/31/1999\"\r\n");
    }

    std::vector<std::vector<std::string>> shots;
};

// In the screen's units, as the main screen.
TEST_F(WindowRecordsTest, YesterdayInTheScreensUnits) {
    // The same stored values are shown in both systems: 58.3 F is 14.6 C, raw wind 250 is 25.0
    // km/h or 15.5 mph, 125 hundredths of an inch are 31.8 mm, and a change of -0.06 inch is -2.0
    // millibars.
    const struct {
        int showFahrenheit;
        const char *high, *low, *wind, *rain, *change, *highBarometer, *lowBarometer;
    } cases[] = {
        {-1, "Hi Temp     58.3 at     14:10", "Lo Temp     -4.5 at     05:45",
         "Hi Wind WNW 15.5 MPH at 13:05", "Rain         1.25 in.",
         "Current 3-hr pressure change is -0.06", "Hi  30.12 09:00", "Lo  29.81 18:30"},
        {0, "Hi Temp     14.6 at     14:10", "Lo Temp    -20.3 at     05:45",
         "Hi Wind WNW 25.0 KPH at 13:05", "Rain         31.8 mm.",
         "Current 3-hr pressure change is  -2.0", "Hi  1020.0 09:00", "Lo  1009.5 18:30"},
    };
    for (const auto& c : cases) {
        // Names the unit mode in a failure message, since both cases run through the same checks.
        SCOPED_TRACE(c.showFahrenheit);
        program.ShowFahrenheit = c.showFahrenheit;
        sim.TypeKeys("q");
        ShowYesterdayWindow(program);

        EXPECT_EQ(Cells(4, 20, 29), "Yesterday:");
        EXPECT_EQ(Cells(5, 25, 53), c.high);
        EXPECT_EQ(Cells(6, 25, 53), c.low);
        EXPECT_EQ(Cells(7, 25, 53), c.wind);
        // The texts of the two systems differ in length, so the range is cut wide enough for both
        // and the blanks behind are trimmed.
        EXPECT_EQ(TextTrimmed(Cells(8, 25, 45)), c.rain);
        EXPECT_EQ(TextTrimmed(Cells(10, 22, 60)), c.change);
        EXPECT_EQ(TextTrimmed(Cells(11, 22, 40)), c.highBarometer);
        EXPECT_EQ(TextTrimmed(Cells(11, 44, 62)), c.lowBarometer);
        EXPECT_EQ(CellAt(program.screen.Cells(), 5, 25).attr, 112);
        EXPECT_EQ(program.keyText, "q");
    }
}

TEST_F(WindowRecordsTest, RisingPressureShowsItsPlusSign) {
    program.CurrentWeather.PressureChange3h = 0.03f;
    sim.TypeKeys("q");
    ShowYesterdayWindow(program);
    EXPECT_EQ(Cells(10, 54, 58), "+0.03");
}

TEST_F(WindowRecordsTest, WithoutPressureTheBarometerLinesAreLeftOut) {
    // The current barometer decides: at 0 the lines are left out of both windows, although the
    // stored highs and lows still hold readings.
    program.CurrentWeather.Barometer = 0;
    // One key for each of the two windows opened below.
    sim.TypeKeys("q");
    sim.TypeKeys("q");
    ShowYesterdayWindow(program);
    EXPECT_EQ(Row(10), std::string(80, ' '));
    EXPECT_EQ(Row(11), std::string(80, ' '));
    ShowLongTermWindow(program);
    EXPECT_EQ(Row(9), std::string(80, ' '));
    EXPECT_EQ(Row(10), std::string(80, ' '));
}

TEST_F(WindowRecordsTest, YesterdayEndsWhenAnUpdateFallsDue) {
    // No key is queued, so the window can end only through the update, after its 20 seconds, and
    // keyText stays empty.
    UpdateDueIn(20);
    ShowYesterdayWindow(program);
    EXPECT_NEAR(sim.Elapsed(), 20.0, 0.1);
    EXPECT_TRUE(program.keyText.empty());
}

// No LONG.VTL is written here, so rows 14 to 22, where the file's window would stand, must remain
// blank.
TEST_F(WindowRecordsTest, LongTermWithoutTheFileIsOneWindow) {
    const struct {
        int showFahrenheit;
        const char *high, *low, *wind, *highBarometer, *lowBarometer;
    } cases[] = {
        {-1, "Hi Temp    101.2  14:30  07/04/1996", "Lo Temp    -21.0  06:15  01/19/1994",
         "Hi Wind  NW 62.1  16:40  03/13/1993", "Hi Barom    30.85 10:00  12/24/1995",
         "Lo Barom    28.71 03:20  11/11/1998"},
        {0, "Hi Temp     38.4  14:30  07/04/1996", "Lo Temp    -29.4  06:15  01/19/1994",
         "Hi Wind  NW100.0  16:40  03/13/1993", "Hi Barom   1044.7 10:00  12/24/1995",
         "Lo Barom    972.2 03:20  11/11/1998"},
    };
    // Raw wind 1000 is 100.0 km/h or 62.1 mph. The wider number uses up the blank behind the
    // direction, hence "NW100.0" in the metric case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showFahrenheit);
        program.ShowFahrenheit = c.showFahrenheit;
        sim.TypeKeys("q");
        ShowLongTermWindow(program);

        EXPECT_EQ(Cells(4, 20, 29), "Long Term:");
        EXPECT_EQ(Cells(5, 23, 57), c.high);
        EXPECT_EQ(Cells(6, 23, 57), c.low);
        EXPECT_EQ(Cells(7, 23, 57), c.wind);
        EXPECT_EQ(Cells(9, 23, 57), c.highBarometer);
        EXPECT_EQ(Cells(10, 23, 57), c.lowBarometer);
        for (int row = 14; row <= 22; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
    }
}

TEST_F(WindowRecordsTest, LongTermFileGetsItsOwnWindowAndChangesNoRecord) {
    WriteLongFile();
    // A copy of the records, taken before the file is read. The file's values differ from them, so
    // any that were taken over would show in the comparisons below.
    const LongTermRecordsData before = program.LongTermRecords;
    sim.TypeKeys("q");
    ShowLongTermWindow(program);

    EXPECT_EQ(Cells(5, 23, 57), "Hi Temp    101.2  14:30  07/04/1996");
    // Index 18 is column 19. The cast is needed because char may be signed, and 218 would then
    // compare as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(Row(15)[18]), 218);  // the second frame's corner
    EXPECT_EQ(Cells(16, 23, 57), "Hi Temp    105.5  15:15  07/21/1991");
    EXPECT_EQ(Cells(17, 23, 57), "Lo Temp    -30.5  07:00  02/02/1996");
    EXPECT_EQ(Cells(18, 23, 57), "Hi Wind SSE 88.2  20:20  09/09/1989");
    EXPECT_EQ(Cells(19, 23, 57), "Hi Barom    31.02 11:11  01/01/1990");
    EXPECT_EQ(Cells(20, 23, 57), "Lo Barom    28.05 04:04  04/04/1984");
    EXPECT_EQ(CellAt(program.screen.Cells(), 16, 23).attr, 112);
    EXPECT_EQ(program.LongTermRecords.HighTemp, before.HighTemp);
    EXPECT_EQ(program.LongTermRecords.HighTempDate, before.HighTempDate);
    EXPECT_EQ(program.LongTermRecords.LowBarometer, before.LowBarometer);
    EXPECT_EQ(program.LongTermRecords.Rain, before.Rain);
}

TEST_F(WindowRecordsTest, AShortLongTermFileRaisesAndTheBracketStillCloses) {
    // The file stops inside its first record: the high temperature has a time but no date.
    dir.Write("LONG.VTL", "\"MINE\",99.0,\"12:00\"\r\n");
    program.screen.PrintAt(5, 1, "monitor text");
    program.screen.SetTextWindow(15, 22);
    const std::string before = Row(5);
    const float high = program.LongTermRecords.HighTemp;

    // The error must come out of the command, yet row 5, which the window covers, has to be
    // restored on the way. The 99.0 already in the file must not reach the program's records
    // either.
    EXPECT_EQ(RaisedCode([&] { CommandLongTerm(program); }), 62);

    EXPECT_EQ(Row(5), before);
    EXPECT_EQ(program.LongTermRecords.HighTemp, high);
}

TEST_F(WindowRecordsTest, AltYFramesTheWindowAndRestoresTheScreen) {
    program.screen.PrintAt(6, 1, "monitor text under the window");
    program.screen.SetTextWindow(15, 22);
    program.screen.MoveCursor(18, 9);
    const std::vector<std::string> before = Rows();
    // The length is given because the key starts with a zero character, at which a plain C string
    // would end and leave keyText empty.
    program.keyText = std::string("\0\x15", 2);
    // The key comes a second later, not at once, so that a tick can record the open window before
    // it closes.
    sim.ScriptKey(1, "x");

    CommandYesterday(program);

    ASSERT_FALSE(shots.empty());
    const auto& open = shots.front();
    // The frame stands one row outside the text, with corners at row 3, column 19 and row 12,
    // column 61.
    EXPECT_EQ(static_cast<unsigned char>(open[3][18]), 218);  // frame around rows 4-11
    EXPECT_EQ(static_cast<unsigned char>(open[12][60]), 217);
    EXPECT_EQ(open[4].substr(19, 10), "Yesterday:");
    for (int row = 1; row <= 12; ++row) EXPECT_EQ(Row(row), before[row]) << row;
    EXPECT_TRUE(program.keyText.empty());
}

// The full-screen windows stop the clock, and restore the screen and the clock after.
class WindowCommandsTest : public WindowRecordsTest {};

TEST_F(WindowCommandsTest, FullScreenWindowsCloseTheirBracket) {
    // The keys column is the number of keys a window needs to close; the beacons window has two
    // pages and takes two. The first row tells which window was open, and is blank for the help
    // and for a traffic table without stations.
    const struct {
        const char* name;
        void (*command)(Program&);
        int keys;
        const char* firstRow;
    } cases[] = {
        {"Alt+E", CommandEveryUpdate, 1, "DT/TIME     WIND"},
        {"Alt+R", CommandTrafficCount, 1, "        "},
        {"Alt+H", CommandHelp, 1, "        "},
        {"Alt+A", CommandAllBeacons, 2, "DT/TIME  CALL"},
        {"Alt+M", CommandReadMessages, 1, "Line: 1 "},
    };
    // Gives the message reader a file to show, so that its first row starts with "Line: 1 ".
    dir.Write("MSG.VTL", "a message\r\n");
    for (const auto& c : cases) {
        // The clock is switched off before each command, so finding it active afterwards proves
        // that the command switched it on.
        program.screenClock.ClockSwitch(false);
        sim.SetTickHook(1, [this] { shots.push_back(Rows()); });
        shots.clear();
        program.ClockEnabled = 1;
        // Row 6 lies outside the window of rows 15 to 22, so the window is widened for the print
        // and narrowed again before the command runs.
        program.screen.SetTextWindow();
        program.screen.PrintAt(6, 1, "monitor text under the window");
        program.screen.SetTextWindow(15, 22);
        program.screen.MoveCursor(17, 4);
        const std::string before = Row(6);
        // Key times count from the present moment, because the earlier cases have already moved
        // the simulation's clock on.
        for (int k = 1; k <= c.keys; ++k) sim.ScriptKey(sim.Elapsed() + k, "\x1b");

        c.command(program);

        ASSERT_FALSE(shots.empty()) << c.name;
        // Eight characters are compared, which is the length of the shortest expected texts.
        EXPECT_EQ(shots.front()[1].substr(0, 8), std::string(c.firstRow).substr(0, 8)) << c.name;
        EXPECT_EQ(Row(6), before) << c.name;
        EXPECT_TRUE(program.screenClock.Active()) << c.name;
        EXPECT_TRUE(program.keyText.empty()) << c.name;
        EXPECT_EQ(program.SavedCursor.row, 17) << c.name;
    }
}

// The counterpart of the test above: the bracket switches the clock on afterwards only when
// ClockEnabled is set.
TEST_F(WindowCommandsTest, WithTheClockDisabledItStaysOff) {
    program.ClockEnabled = 0;
    sim.TypeKeys("x");
    CommandHelp(program);
    EXPECT_FALSE(program.screenClock.Active());
}

}  // namespace
}  // namespace vtl::test
