/*
 * Checks the text each command sends back and the order of the replies. Tests set fields or files
 * on the fixture's program, pass a line to Command and compare the lines that reach the TNC. A
 * line may hold several commands, which are answered in the program's own order and not as typed.
 * Some commands use up the whole line, so whatever else it holds is dropped.
 */
#include <gtest/gtest.h>

#include <string>

#include "WxNodeFixture.h"
#include "station/SensorSource.h"

namespace vtl {
namespace {

using test::Lines;

class Replies : public test::WxNodeFixture {};

struct ReplyCase {
    const char* line;
    Lines replies;
};

TEST_F(Replies, EachCommandAnswersWithItsText) {
    const Lines pressure = {"3 hour Barometer change is -0.06 inHg.", "Hi is 30.12 inHg at 09:40",
                            "Lo is 29.87 inHg at 23:10"};
    // "//VER //CON" shows the fixed order, with the connect log coming first. Lower case works for
    // //ver, but a single slash or an unknown word gets no reply. "//TIME 120000?" only shows the
    // time: the clock still reads 14:05:00.
    const ReplyCase cases[] = {
        {"//VER", {"Ver Q75.5 "}},
        {"//ITEMP", {"Inside Temp is  71.2        Ver Q75.5 "}},
        {"//CON", {"N0CALL-3 [06/12/97 10:15:02]"}},
        {"//BAR", pressure},
        {"//TIME?", {"ULTIMETER TIME IS  13 : 45 ", "DOS time is 14:05:00"}},
        {"//TIME 120000?", {"ULTIMETER TIME IS  13 : 45 ", "DOS time is 14:05:00"}},
        {"//H", {"No Help available."}},
        {"//HELP", {"No Help available."}},
        {"//BUL", {"No Bulletin Available."}},
        {"//BYE", {"\x03", "D"}},
        {"please //ver", {"Ver Q75.5 "}},
        {"//VER //CON", {"N0CALL-3 [06/12/97 10:15:02]", "Ver Q75.5 "}},
        {"hello there", {}},
        {"//FOO", {}},
        {"//time 120000", {}},
        {"/VER", {}},
    };
    // The rows share one program, so anything a command changes carries over to the rows after it;
    // //BYE, for one, must not silence the later ones.
    for (const ReplyCase& c : cases) EXPECT_EQ(Command(c.line), c.replies) << c.line;
}

TEST_F(Replies, ConnectLogSendsEveryEntryNewestFirst) {
    program.ConnectLog[2] = "W1AAA [06/11/97 09:00:00]\r";
    // Slot 3 isn't filled here, and the gap must neither end the list nor send an empty line.
    program.ConnectLog[4] = "K2BBB [06/10/97 08:00:00]\r";
    EXPECT_EQ(Command("//CON"), (Lines{"N0CALL-3 [06/12/97 10:15:02]", "W1AAA [06/11/97 09:00:00]",
                                       "K2BBB [06/10/97 08:00:00]"}));
}

TEST_F(Replies, InsideTemperatureTakesTheCorrection) {
    // The correction is in tenths of a degree and is subtracted: 71.2 - 1.5 = 69.7.
    program.config.TempCorrection = 15;
    EXPECT_EQ(Command("//ITEMP"), Lines{"Inside Temp is  69.7        Ver Q75.5 "});
}

TEST_F(Replies, PressureReportNeedsAPressure) {
    // Zero means no reading, and one line then replaces the usual three.
    program.CurrentWeather.Barometer = 0;
    EXPECT_EQ(Command("//BAR"), Lines{"Barometer not available..."});
}

TEST_F(Replies, WeatherReportsInTableOrder) {
    Lines both = Command("//WX //BAR");
    // Three pressure lines come before nine weather lines although //WX was typed first.
    ASSERT_EQ(both.size(), 3u + 9u);
    EXPECT_EQ(both[0], "3 hour Barometer change is -0.06 inHg.");
    EXPECT_EQ(both[3], "12-31-1997            14:05");
    EXPECT_EQ(both.back(), "Ventrolo Ver Q75.5 ");

    Lines small = Command("//wx");
    // The same report asked for alone, in lower case, must equal the combined reply from its
    // fourth line on.
    EXPECT_EQ(small, Lines(both.begin() + 3, both.end()));
    EXPECT_EQ(Command("//YES").front(), "Yesterday's weather...");
    EXPECT_EQ(Command("//LONG").front(), "Long Term Hi's/Lo's...");
}

TEST_F(Replies, CurrentReportEndsTheLineAndShowsTheAccesses) {
    // "//H" comes after "//WX" in the table, and the report has used the line up.
    Lines replies = Command("//WX //H");
    EXPECT_EQ(replies.back(), "Ventrolo Ver Q75.5 ");
    // The offset counts from 0, so this is the 29 characters from column 25 of the bottom row.
    EXPECT_EQ(rig.sim.ScreenRow(25).substr(24, 29), "Accesses: 5  Last at 10:15:02");
    // That row lies below the window of rows 1 to 12, so showing the accesses must leave the
    // window and cursor as they were.
    EXPECT_EQ(program.screen.WindowTop(), 1);
    EXPECT_EQ(program.screen.WindowBottom(), 12);
    EXPECT_EQ(program.screen.CursorRow(), 5);
    EXPECT_EQ(program.screen.CursorColumn(), 7);
}

TEST_F(Replies, HelpAndBulletinFilesAreSentAsTheyAre) {
    rig.dir.Write("HELP.VTL", "Commands:\r\n  //WX  weather\r\n\r\nlast line");
    // The empty line is sent too, and so is the last line, which has no line end.
    EXPECT_EQ(Command("//HELP"), (Lines{"Commands:", "  //WX  weather", "", "last line"}));

    std::string bulletin;
    for (int i = 1; i <= 25; ++i) bulletin += "Bulletin line " + std::to_string(i) + "\r\n";
    rig.dir.Write("BUL.VTL", bulletin);
    Lines lines = Command("//BUL");
    // The bulletin has 25 lines, but only the first 20 are sent.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front(), "Bulletin line 1");
    EXPECT_EQ(lines.back(), "Bulletin line 20");
    EXPECT_FALSE(rig.dir.Exists("MSG.VTL"));
}

TEST_F(Replies, AllSendsTheNewestHeardReportsBetweenHeaderAndEnd) {
    auto& heard = program.HeardWeather.HeardWxLines;
    // This entry ends in a CR and the next two don't; all must go out with a single line end, and
    // trailing blanks are kept.
    heard[1] = "311405 W1AAA     NW 12    45.2   29.92   0.25    65\r";
    heard[2] = "311400 K2BBB     S  3     50.1   30.01   0.00    80";
    heard[3] = "311355 N3CCC     calm     38.0   ----    0.10    ";
    const Lines three = {"DT/TIME  CALL      WIND      TEMP    BAROM   RAIN    HUMIDITY",
                         "311405 W1AAA     NW 12    45.2   29.92   0.25    65",
                         "311400 K2BBB     S  3     50.1   30.01   0.00    80",
                         "311355 N3CCC     calm     38.0   ----    0.10    ", "END..."};
    EXPECT_EQ(Command("//ALL"), three);

    for (int i = 4; i <= 8; ++i) heard[i] = "line " + std::to_string(i);
    heard[5] = "x";  // too short to be a report
    Lines lines = Command("//all");
    // The limit of five counts reports sent, not slots looked at. Slots 1 to 4 and 6 go out, the
    // short slot 5 is passed over, and 7 and 8 are left out.
    ASSERT_EQ(lines.size(), 1u + 5u + 1u);
    EXPECT_EQ(lines[4], "line 4");
    EXPECT_EQ(lines[5], "line 6");
    EXPECT_EQ(lines.back(), "END...");
}

TEST_F(Replies, StatusReportsBeaconMailLogMemoryAccessesAndErrors) {
    Lines off = Command("//STATUS");
    ASSERT_EQ(off.size(), 6u);
    EXPECT_EQ(off[0], "Beacon is OFF");
    EXPECT_EQ(off[1], "NO Mail");
    EXPECT_EQ(off[2], "WxLOG is OFF");
    // The memory figure varies between runs, so only its form and sign are checked.
    EXPECT_TRUE(off[3].starts_with(" ") && off[3].ends_with(" Memory")) << off[3];
    EXPECT_GT(std::stol(off[3]), 0);
    EXPECT_EQ(off[4], " 5 accesses since 12-21-1996   13:45:00");
    EXPECT_EQ(off[5], " 0 errors  Last= ");

    program.BeaconOn = -1;
    // The interval counts steps of five minutes, so 4 is reported as 20.
    program.BeaconInterval = 4;
    program.MessageWaiting = 1;
    program.BeaconLogOn = -1;
    program.ErrorCount = 3;
    program.LastErrorText = "Error 53 in line 0  File not found 12-31-1997 14:00:00";
    Lines on = Command("//status");
    ASSERT_EQ(on.size(), 6u);
    EXPECT_EQ(on[0], "Beacon is  20 ");
    EXPECT_EQ(on[1], "WAITING Mail");
    EXPECT_EQ(on[2], "WxLOG is ON");
    EXPECT_EQ(on[5], " 3 errors  Last= Error 53 in line 0  File not found 12-31-1997 14:00:00");

    // With an upload set up, one more line: its account, never its passcode.
    program.AprsIs.configured = true;
    program.AprsIs.settings.passcode = "23177";
    program.AprsIs.uploads = 4;
    program.AprsIs.lastUploadStamp = "12-31-1997 13:52:10";
    program.AprsIs.failures = 1;
    program.AprsIs.lastFailure = AprsIsFailure::Refused;
    program.AprsIs.lastFailureStamp = "12-31-1997 14:01:40";
    Lines upload = Command("//STATUS");
    ASSERT_EQ(upload.size(), 7u);
    EXPECT_EQ(upload[6], "APRS-IS 4 sent, last 12-31-1997 13:52:10; 1 failed, last connection "
                         "refused 12-31-1997 14:01:40");
}

TEST_F(Replies, StatusListsEachSensorOfASensorStation) {
    // Three readings map to two sensors, so outdoor and rain share one status line, while the
    // pressure sensor is never heard.
    auto source = std::make_shared<SensorSource>(
        ParseSensorMap("outdoor = Fineoffset-WH65B/80\nrain = Fineoffset-WH65B/80\n"
                       "pressure = Fineoffset-WH25/80\n").map);
    // battery_ok 0 is what becomes "battery LOW". One rain total has nothing to be compared with,
    // so the 1.0 mm doesn't count as rainfall and the sums stay at 0.0.
    source->TakeLine(R"({"model" : "Fineoffset-WH65B", "id" : 80, "battery_ok" : 0, "temperature_C" : 24.7, "rain_mm" : 1.0})",
                     false, program.platform.MonotonicSeconds(), program.clock.Now());
    source->TakeLine("not json", false, program.platform.MonotonicSeconds(), program.clock.Now());
    program.sensorSource = source;
    Lines lines = Command("//STATUS");
    // The six usual lines are followed by two for sensors, one for rain and one for line counts.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[6], "Fineoffset-WH65B id 80 (outdoor rain): heard 14:05:00, battery LOW");
    EXPECT_EQ(lines[7], "Fineoffset-WH25/80 (pressure): not heard");
    EXPECT_EQ(lines[8], "Rain 0.0 mm last hour, 0.0 mm 24 hours, 0.0 mm today");
    EXPECT_EQ(lines[9], "rtl_433 1 taken 1 refused 0 values dropped");
}

TEST_F(Replies, DigiSendsTheTextAfterTheMarkAsATncCommand) {
    Command("//DIGI <UNPROTO APRS VIA WIDE2-2");
    const auto& log = tnc->ReceiveLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].second, "\x03\r");
    EXPECT_EQ(log[1].second, "UNPROTO APRS VIA WIDE2-2\r");
    // The second's wait lets the TNC reach command mode before the text arrives; otherwise it
    // could be sent on as data.
    EXPECT_NEAR(log[1].first - log[0].first, 1.0, 0.05);
    // The 2-second pause follows; then the connected session goes back to converse mode.
    EXPECT_EQ(log[2].second, "K\r");
    EXPECT_NEAR(log[2].first - log[1].first, 2.0, 0.05);
}

TEST_F(Replies, DigiWithoutTheMarkEndsTheLine) {
    // Without the "<" nothing is sent, and the commands after it are dropped as well.
    EXPECT_EQ(Command("//DIGI //VER //BYE"), Lines{});
    // Only an exact "//DIGI" at the start is the command.
    EXPECT_EQ(Command("//digi //VER"), Lines{"Ver Q75.5 "});
    // The leading blank keeps this from being taken as //DIGI, so the line is searched as usual
    // and //VER is answered.
    EXPECT_EQ(Command(" //DIGI //VER"), Lines{"Ver Q75.5 "});
}

}  // namespace
}  // namespace vtl
