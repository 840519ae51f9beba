// The list windows: help, update history, heard weather and the traffic table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "aprs/AprsFixture.h"
#include "ui/PopupWindows.h"

namespace vtl::test {
namespace {

// The traffic window puts this on row 23, under the 22 rows of stations, even when the table is
// empty.
const char* const Prompt = "Stations heard.                        Press Any key...";

// The window functions wait for keys themselves, so a test queues or schedules its keys before the
// call. Afterwards the screen shows the last page, while earlier pages can be seen only in the
// shots taken by the tick hook. Tables are filled from index 1.
class WindowListsTest : public AprsFixture {
protected:
    WindowListsTest() {
        program.screen.SetTextWindow();
        // Every tick keeps the screen as it is then, so each page of a window can be seen.
        sim.SetTickHook(1, [this] { shots.push_back(Rows()); });
    }
    std::vector<std::string> Rows() const {
        // There are 26 entries so that the index equals the screen row; entry 0 stays empty.
        std::vector<std::string> rows(26);
        for (int row = 1; row <= 25; ++row) rows[row] = Row(row);
        return rows;
    }
    // Keys one second apart from now on.
    void KeysLater(std::vector<std::string> keys) {
        // ScriptKey takes a time on the simulation's clock, not a delay. Starting from the elapsed
        // time puts three keys at 1, 2 and 3 seconds from now.
        double at = sim.Elapsed();
        for (auto& key : keys) sim.ScriptKey(at += 1, key);
    }
    // Pads to the full 80 columns, so a comparison also proves that the rest of the row is blank.
    // The text must not be longer than 80, because the unsigned difference would wrap.
    static std::string Line(const std::string& text) {
        return text + std::string(80 - text.size(), ' ');
    }
    void AddStation(int i, const std::string& call, int packets = 1, int wx = 0, int mark = 0) {
        program.TrafficTable.entries[i] = {call, packets, wx, "06:12", "14:55", mark};
        // The count becomes the highest index used, not the number of entries: adding only entry
        // 80 sets it to 80.
        program.TrafficTable.TrafficCount = std::max(program.TrafficTable.TrafficCount, i);
    }
    // Calls "S001" ... that sort in the order they were added.
    void AddStations(int count) {
        for (int i = 1; i <= count; ++i) {
            // Leading zeros make text order equal to number order; without them "S10" would sort
            // before "S9". This holds up to 999.
            std::string n = std::to_string(i);
            AddStation(i, "S" + std::string(3 - n.size(), '0') + n);
        }
    }

    // One whole screen for each tick, oldest first, so front() is the first page of a window.
    std::vector<std::vector<std::string>> shots;
};

TEST_F(WindowListsTest, HelpIsBlackOnLightGreyFromColumnSix) {
    // Light grey on blue is set first, so the attribute 112 found below must come from the window
    // itself.
    program.screen.SetColors(7, 1);
    sim.TypeKeys("x");
    HelpWindow(program);

    // The window leaves the key that closed it in keyText; clearing it is left to the command
    // around it.
    EXPECT_EQ(program.keyText, "x");
    EXPECT_EQ(Row(1), Line(""));
    EXPECT_EQ(Row(2), Line("     ALT+A - All beacons            PgUp - Scrollback"));
    EXPECT_EQ(Row(9),
              Line("     ALT+H - Help                   //ALL   //WX   //LONG   //YES   //BAR"));
    EXPECT_EQ(Row(23),
              Line("     ALT+Y - Yesterday              BUL.VTL   FKEYS.VTL  LOC.VTL  YTD.VTL"));
    EXPECT_EQ(Row(24), Line("     ALT+Z - Set Clock"));
    EXPECT_EQ(Row(25), Line(""));
    for (int row : {1, 12, 25}) EXPECT_EQ(CellAt(program.screen.Cells(), row, 80).attr, 112);
}

TEST_F(WindowListsTest, UpdateHistoryShowsItsTwentyLinesUnderTheHeading) {
    // Entry i belongs on row i + 1, under the heading. The emptied entry 7 must keep its place as
    // a blank row 8 and not pull the later lines up.
    for (int i = 1; i <= 20; ++i) program.UpdateHistory.Lines[i] = "line " + std::to_string(i);
    program.UpdateHistory.Lines[7].clear();
    sim.TypeKeys("\x1b");
    UpdateHistoryWindow(program);

    EXPECT_EQ(Row(1), Line("DT/TIME     WIND        TEMP   BAROM      RAIN      HUMIDITY"));
    EXPECT_EQ(Row(2), Line("line 1"));
    EXPECT_EQ(Row(8), Line(""));
    EXPECT_EQ(Row(21), Line("line 20"));
    EXPECT_EQ(Row(22), Line(""));
    EXPECT_EQ(CellAt(program.screen.Cells(), 2, 1).attr, 0x17);  // light grey on blue
}

TEST_F(WindowListsTest, ReceivedBeaconsShowsTheLinesThenTheHighsAndLows) {
    program.HeardWeather.HeardWxLines[1] = "newest report";
    program.HeardWeather.HeardWxLines[3] = "third report";
    auto& extremes = program.HeardWeather.HeardWxExtremes;
    // The times are day, hour and minute, and the window shows the last four digits: "210545"
    // appears as 0545.
    extremes[1] = {"W1AAA", 41, "210545", 58, "211410", 12, "211305"};
    extremes[3] = {"K2BBB", -5, "210101", 105, "211859", 7, "210202"};
    // The first key turns to the second page and the second closes the window; the third must stay
    // unread.
    KeysLater({"a", "b", "c"});

    ReceivedBeaconsWindow(program);

    ASSERT_FALSE(shots.empty());
    const auto& first = shots.front();
    EXPECT_EQ(first[1], Line("DT/TIME  CALL      WIND      TEMP     BAROM   RAIN    HUMIDITY"));
    EXPECT_EQ(first[2], Line("newest report"));
    EXPECT_EQ(first[3], Line(""));
    EXPECT_EQ(first[4], Line("third report"));
    EXPECT_EQ(Row(1), Line("TODAY'S HIGHS and LOWS:"));
    EXPECT_EQ(Row(2), Line("CALL      -------- TEMPS ----------         -- WIND --"));
    EXPECT_EQ(Row(3), Line("W1AAA      41  0545      58  1410           12  1305"));
    // The empty entry between the two leaves no blank row.
    EXPECT_EQ(Row(4), Line("K2BBB      -5  0101     105  1859            7  0202"));
    EXPECT_EQ(Row(5), Line(""));
    EXPECT_EQ(program.keyText, "b");
    EXPECT_LT(sim.Elapsed(), 3.0);  // "c" is left for the main loop
}

// The table keeps whole degrees F and mph; a metric screen shows them in degrees C and km/h.
TEST_F(WindowListsTest, HighsAndLowsInTheScreensUnits) {
    // Results are rounded to whole numbers: 58 F is 14.4 C and shown as 14, -5 F is -20.6 C and
    // shown as -21, and 12 mph is 19.3 km/h, shown as 19.
    program.ShowFahrenheit = 0;
    program.HeardWeather.HeardWxExtremes[1] = {"W1AAA", 41, "210545", 58, "211410", 12, "211305"};
    program.HeardWeather.HeardWxExtremes[2] = {"K2BBB", -5, "210101", 105, "211859", 7, "210202"};
    KeysLater({"a", "b"});
    ReceivedBeaconsWindow(program);
    EXPECT_EQ(Row(3), Line("W1AAA       5  0545      14  1410           19  1305"));
    EXPECT_EQ(Row(4), Line("K2BBB     -21  0101      41  1859           11  0202"));
}

TEST_F(WindowListsTest, ADueUpdateRunsThroughBothPagesWithoutAKey) {
    program.HeardWeather.HeardWxExtremes[1] = {"W1AAA", 41, "210545", 58, "211410", 12, "211305"};
    // No key is queued, so the call returns only because the update is due. The second page is
    // still drawn, and no time passes on either.
    UpdateDueIn(0);
    ReceivedBeaconsWindow(program);
    EXPECT_EQ(Row(3).substr(0, 5), "W1AAA");
    EXPECT_EQ(sim.Elapsed(), 0.0);
}

TEST_F(WindowListsTest, TrafficIsSortedByCallAndStaysSo) {
    // The entries cover the row format: mark 1 adds "*" and mark 2 "#", and a zero weather count
    // leaves out the brackets. A packet count too wide for its four digits is printed in full
    // behind "%", without moving the times.
    AddStation(1, "W1AAA", 17, 3, 1);
    AddStation(2, "K1B", 12345, 0, 2);
    AddStation(3, "K1", 5, 0, 0);
    AddStation(4, "W1AA", 9999, 999, 1);
    program.TrafficTable.entries[4].FirstHeard = "00:01";
    sim.TypeKeys("\x1b");

    TrafficWindow(program);

    // The program's own table is reordered, not just the display. A call that begins another one
    // sorts before it, as K1 before K1B.
    const auto& e = program.TrafficTable.entries;
    EXPECT_EQ(e[1].Call, "K1");
    EXPECT_EQ(e[2].Call, "K1B");
    EXPECT_EQ(e[3].Call, "W1AA");
    EXPECT_EQ(e[3].FirstHeard, "00:01");  // whole entries move
    EXPECT_EQ(e[4].Call, "W1AAA");
    EXPECT_EQ(Row(1), Line("K1           5       06:12   14:55"));
    EXPECT_EQ(Row(2), Line("K1B#      %12345     06:12   14:55"));
    EXPECT_EQ(Row(3), Line("W1AA*     9999 (999) 00:01   14:55"));
    EXPECT_EQ(Row(4), Line("W1AAA*      17 (  3) 06:12   14:55"));
    EXPECT_EQ(Row(23), Line(Prompt));
}

TEST_F(WindowListsTest, NoStationGivesOnlyThePrompt) {
    program.screen.PrintAt(5, 1, "old text");
    sim.TypeKeys(" ");
    TrafficWindow(program);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(Row(row), Line(row == 23 ? Prompt : "")) << row;
}

TEST_F(WindowListsTest, TwentyTwoStationsFillTheLeftColumnAndAskOnce) {
    // Exactly one full column must not lead to a second prompt: of the two queued keys the first
    // ends the window and the second is still there.
    AddStations(22);
    sim.TypeKeys("1");
    sim.TypeKeys("2");
    TrafficWindow(program);
    EXPECT_EQ(Row(22).substr(0, 4), "S022");
    for (int row = 1; row <= 22; ++row) EXPECT_EQ(Row(row).substr(39), std::string(41, ' '));
    EXPECT_EQ(program.keyText, "1");
    EXPECT_EQ(sim.PollKey(), "2");
}

TEST_F(WindowListsTest, FortyFiveStationsTakeTwoPages) {
    // A page holds two columns of 22, so stations 1 to 44 fill the first and station 45 starts the
    // second.
    AddStations(45);
    KeysLater({"a", "b"});
    TrafficWindow(program);

    const auto& first = shots.front();
    EXPECT_EQ(first[1],
              Line("S001         1       06:12   14:55     S023          1       06:12   14:55"));
    EXPECT_EQ(first[22].substr(39, 4), "S044");
    EXPECT_EQ(first[23], Line(Prompt));
    EXPECT_EQ(Row(1), Line("S045         1       06:12   14:55"));
    EXPECT_EQ(Row(2), Line(""));
    EXPECT_EQ(Row(23), first[23]);
    EXPECT_EQ(program.keyText, "b");
}

TEST_F(WindowListsTest, EscAtTheFirstPromptEndsWithoutTheSecondPage) {
    AddStations(45);
    sim.TypeKeys("\x1b");
    sim.TypeKeys("z");
    TrafficWindow(program);
    EXPECT_EQ(Row(1).substr(0, 4), "S001");
    EXPECT_EQ(sim.PollKey(), "z");
}

TEST_F(WindowListsTest, TheLastColumnSkipsEmptyEntries) {
    AddStations(70);
    // Entry 80 lies beyond the count, which is set back to 70 after AddStation raised it. On the
    // second page the right column starts with entry 67, so entry 80 belongs on row 14 (80 - 66),
    // and the empty entries 71 to 79 leave blank rows.
    AddStation(80, "S080");
    program.TrafficTable.TrafficCount = 70;
    KeysLater({"a", "b"});
    TrafficWindow(program);
    EXPECT_EQ(Row(1).substr(39, 4), "S067");
    EXPECT_EQ(Row(4).substr(39, 4), "S070");
    EXPECT_EQ(Row(5).substr(39), std::string(41, ' '));
    EXPECT_EQ(Row(14).substr(39, 4), "S080");
}

}  // namespace
}  // namespace vtl::test
