// TBEACON.VTL and RBEACON.VTL: what a run saves is what the next run starts with.
#include <gtest/gtest.h>

#include "aprs/AprsFixture.h"
#include "aprs/HeardWeather.h"
#include "support/Errors.h"

namespace vtl::test {
namespace {

class HeardWeatherFilesTest : public AprsFixture {
protected:
    HeardWeatherData& Heard() { return program.HeardWeather; }
};

TEST_F(HeardWeatherFilesTest, ReportLinesRoundTrip) {
    // The tables are used from index 1. Entries 3 and 5 stay empty although the count is 5, and
    // saving skips them, so three lines reach the file.
    Heard().HeardWxLines[1] =
        "211530   W1AAA      E  008   072      29.91    012      45    Lake Town, MN";
    // Quotes and trailing blanks must survive, which shows that a report line is stored as raw
    // text and not as a quoted field.
    Heard().HeardWxLines[2] = "\"211400\"   K9ZZZ  ";
    Heard().HeardWxLines[4] = "after a gap";
    Heard().HeardWxLineCount = 5;
    SaveHeardWxLines(program);
    EXPECT_EQ(dir.Read("TBEACON.VTL"), Heard().HeardWxLines[1] + "\r\n" + Heard().HeardWxLines[2] +
                                           "\r\n" + "after a gap\r\n");

    HeardWeatherData saved = Heard();
    // Emptying the tables first makes sure that what is compared below came from the file.
    Heard() = HeardWeatherData{};
    LoadHeardWxLines(program, dir.File("TBEACON.VTL"));
    EXPECT_EQ(Heard().HeardWxLineCount, 3);
    EXPECT_EQ(Heard().HeardWxLines[1], saved.HeardWxLines[1]);  // the comma stays
    EXPECT_EQ(Heard().HeardWxLines[2], saved.HeardWxLines[2]);
    // The gap is not kept: the line saved from entry 4 comes back as entry 3.
    EXPECT_EQ(Heard().HeardWxLines[3], "after a gap");
}

TEST_F(HeardWeatherFilesTest, LineCountAfterLoading) {
    LoadHeardWxLines(program, "");  // no file
    // Without a file the count starts at 1, but an existing empty file gives 0, as checked below.
    EXPECT_EQ(Heard().HeardWxLineCount, 1);
    SaveHeardWxLines(program);  // written even when empty
    EXPECT_EQ(dir.Read("TBEACON.VTL"), "");
    LoadHeardWxLines(program, dir.File("TBEACON.VTL"));
    EXPECT_EQ(Heard().HeardWxLineCount, 0);
    // An empty line ends the lines and is counted.
    dir.Write("TBEACON.VTL", "one\r\n\r\nthree\r\n");
    LoadHeardWxLines(program, dir.File("TBEACON.VTL"));
    EXPECT_EQ(Heard().HeardWxLineCount, 2);
    EXPECT_EQ(Heard().HeardWxLines[1], "one");
    EXPECT_EQ(Heard().HeardWxLines[3], "");
    // More than the table holds: the first twenty.
    std::string many;
    // Five lines more than fit, so reading must stop at the table's end and not run past it.
    for (int i = 1; i <= 25; ++i) many += "line " + std::to_string(i) + "\r\n";
    dir.Write("TBEACON.VTL", many);
    LoadHeardWxLines(program, dir.File("TBEACON.VTL"));
    EXPECT_EQ(Heard().HeardWxLineCount, 20);
    EXPECT_EQ(Heard().HeardWxLines[20], "line 20");
}

TEST_F(HeardWeatherFilesTest, ExtremesRoundTrip) {
    // The order is call, low and its time, high and its time, highest wind and its time. The file
    // keeps this order, with texts quoted and numbers bare.
    Heard().HeardWxExtremes[1] = {"W1AAA", 41, "230545", 58, "231410", 12, "231305"};
    Heard().HeardWxExtremes[2] = {"K9ZZZ-12", -7, "230100", 3, "231200", 0, "230100"};
    Heard().HeardWxExtremesCount = 2;
    SaveHeardWxExtremes(program);
    EXPECT_EQ(dir.Read("RBEACON.VTL"),
              "\"W1AAA\",41,\"230545\",58,\"231410\",12,\"231305\"\r\n"
              "\"K9ZZZ-12\",-7,\"230100\",3,\"231200\",0,\"230100\"\r\n");

    ClearHeardWxExtremes(program);
    LoadHeardWxExtremes(program, dir.File("RBEACON.VTL"));
    EXPECT_EQ(Heard().HeardWxExtremesCount, 2);
    // The second entry is the harder one: a call with a hyphen, a temperature below zero and a
    // wind of 0 that must stay a real value.
    const HeardWxExtremesEntry& e = Heard().HeardWxExtremes[2];
    EXPECT_EQ(e.Call, "K9ZZZ-12");
    EXPECT_EQ(e.LowTemp, -7);
    EXPECT_EQ(e.LowTime, "230100");
    EXPECT_EQ(e.HighTemp, 3);
    EXPECT_EQ(e.HighTime, "231200");
    EXPECT_EQ(e.MaxWind, 0);
    EXPECT_EQ(e.MaxWindTime, "230100");
}

TEST_F(HeardWeatherFilesTest, EmptyExtremesKeepTheLastFile) {
    dir.Write("RBEACON.VTL", "\"OLD\",1,\"010000\",2,\"010000\",3,\"010000\"\r\n");
    // With no entries nothing is written, unlike the report lines, whose file is replaced even
    // when empty. The extremes of an earlier run therefore survive a save made before any station
    // is heard.
    SaveHeardWxExtremes(program);
    EXPECT_EQ(dir.Read("RBEACON.VTL"), "\"OLD\",1,\"010000\",2,\"010000\",3,\"010000\"\r\n");
}

TEST_F(HeardWeatherFilesTest, ExtremesLoadAtMostTwentyAndStopAtACutRecord) {
    std::string records;
    for (int i = 1; i <= 22; ++i)
        records += "\"K" + std::to_string(i) + "\",1,\"010000\",2,\"010000\",3,\"010000\"\r\n";
    // The blank line at the end is never reached, because loading stops after record 20 of 22.
    dir.Write("RBEACON.VTL", records + "\r\n");
    LoadHeardWxExtremes(program, dir.File("RBEACON.VTL"));
    EXPECT_EQ(Heard().HeardWxExtremesCount, 20);
    EXPECT_EQ(Heard().HeardWxExtremes[20].Call, "K20");

    dir.Write("RBEACON.VTL", "\"W1AAA\",41,\"230545\",58,\"231410\",12,\"231305\"\r\n\"K9\",4\r\n");
    // The second record ends after two of its seven fields, which raises code 62. RaisedCode
    // catches it so that the state left behind can be checked.
    EXPECT_EQ(RaisedCode([&] { LoadHeardWxExtremes(program, dir.File("RBEACON.VTL")); }), 62);
    // The count restarts with each load, from 20 here, and includes only complete records, so the
    // first station is kept and the cut one is not counted.
    EXPECT_EQ(Heard().HeardWxExtremesCount, 1);
}

}  // namespace
}  // namespace vtl::test
