// A heard report taken whole: the line in rows 15-22, the report lines, the extremes per
// station, the duplicate guard, the traffic count, place names and BEACON.LOG.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "aprs/AprsFixture.h"
#include "aprs/HeardWeather.h"
#include "aprs/TncLineValue.h"
#include "util/Text.h"

namespace vtl::test {
namespace {

const std::string OwnPacket =
    "W1AAA>APRS,WIDE:/211530/3150.12N/10212.34W_090/005/T072R000p012b0132h45g008_VnQ7 Nice day";

// An 80-column row with texts placed at 1-based columns.
std::string RowWith(std::initializer_list<std::pair<int, std::string>> texts) {
    std::string row(80, ' ');
    for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
    return row;
}

class HeardWeatherTest : public AprsFixture {
protected:
    // The line as the TNC line handler hands it on; `offered` keeps it.
    HeardReport Offer(const std::string& line) {
        offered = ParseTncLine(line + "\r");
        return ParseWeatherReport(program, offered);
    }
    TncLineValue offered;
    const HeardWeatherData& Heard() const { return program.HeardWeather; }
    const HeardWxExtremesEntry& Extremes(int i) const { return Heard().HeardWxExtremes[i]; }
    std::string Position(const std::string& call, const std::string& time, int temp, int wind) {
        char fields[64];
        std::snprintf(fields, sizeof fields, "_090/%03d/T%03dR000p000", wind, temp);
        return call + ">APRS:/" + time + "/3150.12N/10212.34W" + fields;
    }
};

TEST_F(HeardWeatherTest, OwnPacketFormatIsShownAndKept) {
    program.HeardWeather.HeardWxLineCount = 1;  // as start-up leaves it without TBEACON.VTL
    Offer(OwnPacket);
    // The sustained wind is shown; the day's highest wind takes the gust.
    EXPECT_EQ(Row(15), RowWith({{1, "W1AAA"},
                                {11, " E "},
                                {16, "  5.0"},
                                {24, " 72.0"},
                                {37, "29.92 "},
                                {45, " 45%"},
                                {52, "  0.00/ 0.12"}}));
    EXPECT_EQ(Heard().HeardWxLines[1],
              "211530   W1AAA      E  005   072      29.91    012      45");
    EXPECT_EQ(Heard().HeardWxLineCount, 2);
    const HeardWxExtremesEntry& e = Extremes(1);
    EXPECT_EQ(Heard().HeardWxExtremesCount, 1);
    EXPECT_EQ(e.Call, "W1AAA");
    EXPECT_EQ(e.LowTemp, 72);
    EXPECT_EQ(e.HighTemp, 72);
    EXPECT_EQ(e.MaxWind, 8);
    EXPECT_EQ(e.LowTime, "211530");
    EXPECT_EQ(e.MaxWindTime, "211530");
    EXPECT_EQ(Heard().LastWxReportCall, "1AAA");
    EXPECT_EQ(Heard().LastWxReportTime, "211530");
    // The comment after the first late blank is cut off the line the later checks see.
    EXPECT_EQ(offered.reportText, TextHead(OwnPacket, 81));
    EXPECT_EQ(program.WeatherAreaCursor.row, 16);
    EXPECT_EQ(program.WeatherAreaCursor.column, 1);
}

// A metric screen shows the report in its units: km/h, degrees C, millibars and millimetres;
// the report line (kept in TBEACON.VTL) and the extremes keep the sender's figures.
TEST_F(HeardWeatherTest, MetricScreenShowsTheReportInItsUnits) {
    program.ShowFahrenheit = 0;
    Offer(OwnPacket);
    Offer("MB7DS>APRS,TCPIP*,qAC,APRSUK2:!!00000066013D000028710166--------0158053201200210");
    Offer("N0CALL>APRS:/211530/3150.12N/10212.34W_090/.../t...");
    EXPECT_EQ(Row(15), RowWith({{1, "W1AAA"},
                                {11, " E "},
                                {16, "  8.0"},
                                {24, " 22.2"},
                                {37, "1013.2"},
                                {45, " 45%"},
                                {52, "   0.0/  3.0"}}));
    EXPECT_EQ(Row(16), RowWith({{1, "MB7DS"},
                                {11, " SE"},
                                {16, " 53.1"},
                                {24, " -0.2"},
                                {37, "1035.3"},
                                {46, "...."},
                                {52, "   0.0/ 73.2"},
                                {68, "Inside:   2"}}));
    EXPECT_EQ(Row(17), RowWith({{1, "N0CALL"},
                                {11, " E "},
                                {16, "  ..."},
                                {24, "  ..."},
                                {37, "......"},
                                {46, "...."},
                                {52, "   .../  ..."}}));
    EXPECT_EQ(Heard().HeardWxLines[3],
              "211530   W1AAA      E  005   072      29.91    012      45");
    EXPECT_EQ(Extremes(1).HighTemp, 72);
}

TEST_F(HeardWeatherTest, RawFormatsShowTheirOwnColumns) {
    Offer("MB7DS>APRS,TCPIP*,qAC,APRSUK2:!!00000066013D000028710166--------0158053201200210");
    EXPECT_EQ(Row(15), RowWith({{1, "MB7DS"},
                                {11, " SE"},
                                {16, " 33.0"},
                                {24, " 31.7"},
                                {37, "30.57 "},
                                {46, "...."},
                                {52, "  0.00/ 2.88"},
                                {68, "Inside:  36"}}));
    EXPECT_EQ(Heard().HeardWxLines[1],
              "211530   MB7DS      SE  33    31.7      30.57     288        ");
    Offer("N0CALL>APRS:*40A8000000005");
    EXPECT_EQ(Row(16), RowWith({{1, "N0CALL"},
                                {11, " E "},
                                {16, " 10.0"},
                                {24, " 72.0"},
                                {37, "....  "},
                                {46, "...."},
                                {52, "  0.00/ 0.50"}}));
    EXPECT_EQ(Heard().HeardWxLines[1],
              "211530   N0CALL     E  010    72      ....     050        ");
    // "h00" is 100 %.
    Offer("W2BBB>APRS:/211531/3150.12N/10212.34W_090/005t050h00");
    EXPECT_EQ(TextSlice(Row(17), 45, 4), "100%");
    // In receive-only mode the time of day ends the line.
    program.ReceiveOnlyMode = 1;
    Offer("W3CCC>APRS:/211532/3150.12N/10212.34W_090/005t050");
    EXPECT_EQ(TextSlice(Row(18), 71, 8), "15:30:12");
}

TEST_F(HeardWeatherTest, SamePacketOfferedTwiceIsTakenOnce) {
    EXPECT_EQ(Offer(OwnPacket), HeardReport::Taken);
    EXPECT_EQ(ParseWeatherReport(program, offered), HeardReport::Taken);  // the same line again
    Offer(OwnPacket);
    EXPECT_EQ(Heard().HeardWxLineCount, 1);
    EXPECT_EQ(Row(16), std::string(80, ' '));
    // The guard holds one report: another station between lets the first one in again.
    Offer(Position("K9ZZZ", "211530", 60, 3));
    Offer(OwnPacket);
    EXPECT_EQ(Heard().HeardWxLineCount, 3);
    // Raw formats are timed by the clock: the same station in the same minute is dropped,
    // also with other values; a new minute is taken.
    Offer("N0CALL>APRS:*40A8000000005");
    Offer("N0CALL>APRS:*50B8100000006");
    EXPECT_EQ(Heard().HeardWxLineCount, 4);
    sim.Advance(60);
    Offer("N0CALL>APRS:*50B8100000006");
    EXPECT_EQ(Heard().HeardWxLineCount, 5);
    // The guard compares the last four characters of the call only.
    Offer(Position("XW1AAA", "211530", 72, 8));
    Offer(Position("W1AAA", "211530", 72, 8));
    EXPECT_EQ(Heard().HeardWxLineCount, 6);
}

// Dots (or blanks) stand for a value the station does not have: shown as dots, never taken as
// 0 for the highs and lows.
TEST_F(HeardWeatherTest, MissingValuesAreShownAsDotsAndKeptOutOfTheExtremes) {
    Offer("N0CALL>APJLSX:@061750z3849.10N/07725.10W_.../...g...t...r008p011P011b.....h..");
    EXPECT_EQ(Row(15), RowWith({{1, "N0CALL"},
                                {11, "..."},
                                {16, "  ..."},
                                {24, "  ..."},
                                {37, "....  "},
                                {46, "...."},
                                {52, "  0.08/ 0.11"}}));
    EXPECT_EQ(Heard().HeardWxLines[1],
              "061750   N0CALL    ... ...   ...      ....     011        ");
    EXPECT_EQ(Heard().HeardWxExtremesCount, 0);  // no temperature: no entry
    Offer(Position("W1AAA", "211500", 41, 12));
    Offer("W1AAA>APRS:@211510z3150.12N/10212.34W_090/...g   t...");
    Offer("W1AAA>APRS:@211520z3150.12N/10212.34W_090/003g020t   ");
    const HeardWxExtremesEntry& e = Extremes(1);
    EXPECT_EQ(e.LowTemp, 41);
    EXPECT_EQ(e.HighTemp, 41);
    EXPECT_EQ(e.MaxWind, 20);
    EXPECT_EQ(e.MaxWindTime, "211520");
    EXPECT_EQ(Heard().HeardWxLineCount, 4);
}

TEST_F(HeardWeatherTest, ExtremesKeepLowHighAndWindWithTheirTimes) {
    Offer(Position("W1AAA", "210600", 41, 12));
    Offer(Position("W1AAA", "211410", 58, 3));
    Offer(Position("W1AAA", "211500", 39, 20));
    Offer(Position("W1AAA", "211600", 50, 20));  // equal wind keeps the earlier time
    const HeardWxExtremesEntry& e = Extremes(1);
    EXPECT_EQ(Heard().HeardWxExtremesCount, 1);
    EXPECT_EQ(e.LowTemp, 39);
    EXPECT_EQ(e.LowTime, "211500");
    EXPECT_EQ(e.HighTemp, 58);
    EXPECT_EQ(e.HighTime, "211410");
    EXPECT_EQ(e.MaxWind, 20);
    EXPECT_EQ(e.MaxWindTime, "211500");
}

TEST_F(HeardWeatherTest, TwentyStationsThenEntryTwentyIsOverwritten) {
    for (int i = 1; i <= 22; ++i)
        Offer(Position("K" + std::to_string(i) + "AB", "2115" + std::to_string(10 + i), 50 + i, i));
    EXPECT_EQ(Heard().HeardWxExtremesCount, 20);
    EXPECT_EQ(Extremes(19).Call, "K19AB");
    EXPECT_EQ(Extremes(20).Call, "K22AB");
    EXPECT_EQ(Extremes(20).LowTemp, 72);
    // Twenty lines, newest first; the oldest fell off.
    EXPECT_EQ(Heard().HeardWxLineCount, 20);
    EXPECT_EQ(TextSlice(Heard().HeardWxLines[1], 10, 4), "K22A");
    EXPECT_EQ(TextSlice(Heard().HeardWxLines[20], 10, 4), "K3AB");
}

TEST_F(HeardWeatherTest, TooHotReachesOnlyTheExtremes) {
    program.BeaconLogOn = -1;
    Offer(Position("W1AAA", "211530", 201, 9));
    EXPECT_EQ(Heard().HeardWxExtremesCount, 1);
    EXPECT_EQ(Extremes(1).HighTemp, 201);
    EXPECT_EQ(Heard().HeardWxLines[1], "");
    EXPECT_EQ(Row(15), std::string(80, ' '));
    EXPECT_FALSE(dir.Exists("BEACON.LOG"));
    EXPECT_EQ(Heard().LastWxReportTime, "");  // the position report's guard is not held
    Offer(Position("W1AAA", "211530", 200, 9));
    EXPECT_EQ(TextSlice(Heard().HeardWxLines[1], 10, 5), "W1AAA");
    // A raw record holds its guard before the temperature is looked at.
    Offer("N0CALL>APRS:*40AFF00000005");  // 255 - 56
    EXPECT_EQ(Heard().LastWxReportCall, "CALL");
}

TEST_F(HeardWeatherTest, CountsTheReportAndAppendsPlaceNames) {
    program.TrafficTable.entries[1] = {"N0CALL", 4, 0, "10:00", "15:30", 1};
    program.TrafficTable.entries[2] = {"W1AAA", 2, 1, "10:00", "15:30", 1};
    program.TrafficTable.TrafficCount = 2;
    auto& places = program.FunctionKeys.LocationNames;
    places[1] = {"W1AAA", "Lake Town, MN"};
    places[5] = {"W1AAA-1", "Elsewhere"};
    places[20] = {"W1AAA", "Hilltop Observatory North"};
    places[21] = {"W1AAA", "Never Consulted"};
    Offer(OwnPacket);
    EXPECT_EQ(program.TrafficTable.entries[2].WxReportCount, 2);
    EXPECT_EQ(program.TrafficTable.entries[2].PacketCount, 2);
    EXPECT_EQ(program.TrafficTable.entries[1].WxReportCount, 0);
    EXPECT_EQ(TextTail(Heard().HeardWxLines[1], 36), "    Lake Town, MN    Hilltop Observa");
}

TEST_F(HeardWeatherTest, BeaconLogTakesTheRawLineWhenSwitchedOn) {
    Offer(Position("W1AAA", "211530", 50, 1));
    EXPECT_FALSE(dir.Exists("BEACON.LOG"));
    program.BeaconLogOn = -1;
    const std::string shortLine = Position("W1AAA", "211531", 50, 1);
    // No blank, no cut: the text kept is the whole line, but its carriage return is gone.
    EXPECT_EQ(Offer(shortLine), HeardReport::Logged);
    EXPECT_EQ(offered.reportText, shortLine + "\r");
    std::string expected = shortLine + "\r\n";
    // 85 characters: 79 and then 6; 130: 79 and then 20, the rest is lost. No blank, no cut.
    const std::string pos85 = Position("W1AAA", "211532", 50, 1);
    const std::string line85 = pos85 + std::string(85 - pos85.size(), 'x');
    const std::string line130 = Position("W1AAA", "211533", 50, 1) + std::string(130, 'y');
    Offer(line85);
    Offer(line130.substr(0, 130));
    expected += line85.substr(0, 79) + "\r\n" + line85.substr(79) + "\r\n";
    expected += line130.substr(0, 79) + "\r\n" + line130.substr(79, 20) + "\r\n";
    EXPECT_EQ(dir.Read("BEACON.LOG"), expected);
    EXPECT_EQ(TextSlice(dir.Read("BEACON.LOG"), 1, 1), "W");
}

TEST_F(HeardWeatherTest, SharesRowsFifteenToTwentyTwoWithTheUpdateLines) {
    program.WeatherAreaCursor = {1, 1};  // never placed yet
    Offer(Position("K1AA", "211500", 50, 1));
    EXPECT_EQ(TextHead(Row(15), 4), "K1AA");
    program.WeatherAreaCursor = {18, 1};  // where an update line left it
    Offer(Position("K4DD", "211459", 50, 1));
    EXPECT_EQ(TextHead(Row(18), 4), "K4DD");
    EXPECT_EQ(program.WeatherAreaCursor.row, 19);
    program.WeatherAreaCursor = {22, 1};
    Offer(Position("K2BB", "211501", 50, 1));
    Offer(Position("K3CC", "211502", 50, 1));
    // Each line end on row 22 scrolls rows 15-22 only.
    EXPECT_EQ(TextHead(Row(20), 4), "K2BB");
    EXPECT_EQ(TextHead(Row(21), 4), "K3CC");
    EXPECT_EQ(Row(22), std::string(80, ' '));
    EXPECT_EQ(Row(23), std::string(80, ' '));
    EXPECT_EQ(program.WeatherAreaCursor.row, 22);
}

TEST_F(HeardWeatherTest, LinesThatAreNoReportLeaveEverythingAlone) {
    const std::vector<std::string> lines = {
        "AB",
        "A>APRS:/211530/3150.12N/10212.34W_090/005t050",  // ">" before position 3
        "cmd:cmd:cmd:",
        "AB>cmd:/211530/3150.12N/10212.34W_090/005t050",  // no header left after the prompt
        "N0CALL>APRS:*40A80",
        "N0CALL>APRS:hello there, this is not weather",
    };
    for (const std::string& line : lines) {
        Offer(line);
        EXPECT_EQ(Heard().HeardWxLineCount, 0) << line;
        EXPECT_EQ(Heard().HeardWxExtremesCount, 0) << line;
    }
    // A prompt in front of the packet is removed, four characters at a time.
    Offer("cmd:cmd:W1AAA>APRS:/211530/3150.12N/10212.34W_090/005t050");
    EXPECT_EQ(Extremes(1).Call, "W1AAA");
}

TEST_F(HeardWeatherTest, ClearingAtTheDayChangeEmptiesOnlyTheExtremes) {
    Offer(OwnPacket);
    ClearHeardWxExtremes(program);
    EXPECT_EQ(Heard().HeardWxExtremesCount, 0);
    EXPECT_EQ(Extremes(1).Call, "");
    EXPECT_EQ(Extremes(1).MaxWind, 0);
    EXPECT_NE(Heard().HeardWxLines[1], "");
    Offer(Position("K9ZZZ", "220001", 33, 2));
    EXPECT_EQ(Extremes(1).Call, "K9ZZZ");
    EXPECT_EQ(Heard().HeardWxExtremesCount, 1);
}

}  // namespace
}  // namespace vtl::test
