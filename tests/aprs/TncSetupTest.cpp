/*
 * Runs the commands that set up the TNC from INIT.TNC, set its clock and pick a digipeater path
 * from DIGI.VTL, then compares the bytes sent, the screen rows and the simulated time. A test
 * first writes the file a command reads and queues the keys a menu will ask for, since the menu
 * takes its answer before it returns. The commands started by a key must also empty keyText,
 * whether or not there was anything to send.
 */
#include "aprs/TncSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/aprs/AprsFixture.h"
#include "ui/DigiPathMenu.h"
#include "ui/TncCommands.h"

namespace vtl::test {
namespace {

using Lines = std::vector<std::string>;

class TncSetupTest : public AprsFixture {};

TEST_F(TncSetupTest, InitFileSendsEachFieldAsOneLineAtOnce) {
    dir.Write("INIT.TNC",
              "MONITOR ON,MCOM OFF\r\n"
              "  \"UNPROTO APLIGA VIA WIDE1-1,WIDE2-1\"\r\n"
              "ECHO OFF   \r\n");
    // The length 2 is needed: without it the string would end at the zero byte, keyText would
    // start out empty and the last check would prove nothing.
    program.keyText = std::string("\0!", 2);
    const double start = sim.Elapsed();

    CommandInitTnc(program);

    // A comma outside quotes ends a command, so the first line gives two. The quoted comma stays
    // in its path, and blanks around a field are dropped.
    EXPECT_EQ(SentLines(), (Lines{"MONITOR ON", "MCOM OFF", "UNPROTO APLIGA VIA WIDE1-1,WIDE2-1",
                                  "ECHO OFF"}));
    EXPECT_EQ(Sent().find('\n'), std::string::npos);  // carriage returns alone
    EXPECT_EQ(sim.Elapsed(), start);                  // no pauses
    EXPECT_TRUE(program.keyText.empty());
}

TEST_F(TncSetupTest, InitFileNotesAndBlankLinesAreNotSent) {
    // A "#" makes a note only as the first nonblank character outside quotes. The notes hold
    // commas and the last has no line end, so a note must be skipped as a whole line, not field by
    // field.
    dir.Write("INIT.TNC",
              "# Notes for the operator, commas and all: MONITOR ON, MCOM OFF\r\n"
              "\r\n"
              "MONITOR ON\r\n"
              "   # an indented note\n"
              "\n"
              "\"UNPROTO APRS VIA WIDE1-1,WIDE2-1\"\n"
              "\"#1 is not a note when quoted\"\n"
              "# the last line is a note without a line end");

    CommandInitTnc(program);

    EXPECT_EQ(SentLines(), (Lines{"MONITOR ON", "UNPROTO APRS VIA WIDE1-1,WIDE2-1",
                                  "#1 is not a note when quoted"}));
}

TEST_F(TncSetupTest, WithoutInitFileNothingIsSentAndTheKeyIsTaken) {
    program.keyText = std::string("\0!", 2);
    CommandInitTnc(program);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(program.keyText.empty());
}

TEST_F(TncSetupTest, TimeCommandIsYearMonthDayHourMinuteSecond) {
    SetClock(1996, 12, 21, 13, 45, 9);
    program.keyText = std::string("\0\x17", 2);
    CommandSetTncTime(program);
    EXPECT_EQ(Sent(), "DA 961221134509\r");
    EXPECT_TRUE(program.keyText.empty());

    // Each part keeps two digits, so midnight is "000005" and not "5". The function gives the text
    // alone; the carriage return is added on sending.
    SetClock(1997, 1, 1, 0, 0, 5);
    EXPECT_EQ(TncTimeCommand(program), "DA 970101000005");
}

class DigiPathMenuTest : public AprsFixture {
protected:
    DigiPathMenuTest() {
        dir.Write("DIGI.VTL", "UNPROTO APRS VIA WIDE\r\n"
                              "\"UNPROTO APRS VIA RELAY,WIDE\"\r\n"
                              "UNPROTO APRS\r\n");
        program.screen.SetTextWindow();
    }
};

TEST_F(DigiPathMenuTest, ShowsTheNumberedPathsAndSendsTheChosenOneWithAPause) {
    sim.TypeKeys("2");
    const double start = sim.Elapsed();

    DigiPathMenu(program);

    EXPECT_EQ(Row(5).substr(19, 24), " 1 UNPROTO APRS VIA WIDE");
    EXPECT_EQ(Row(6).substr(19, 30), " 2 UNPROTO APRS VIA RELAY,WIDE");
    EXPECT_EQ(Row(7).substr(19, 15), " 3 UNPROTO APRS");
    // The prompt stands three rows below the last path: 7 + 3 = 10 here, 13 + 3 = 16 with nine
    // paths.
    EXPECT_EQ(Row(10).substr(19, 20), "Select by Number...2");
    EXPECT_EQ(Sent(), "UNPROTO APRS VIA RELAY,WIDE\r");
    EXPECT_NEAR(sim.Elapsed() - start, 18 * TickSeconds, 1e-9);
}

// With three paths "4" is the first number out of range. Nothing clears the sent bytes in between,
// so the one check at the end covers all three answers.
TEST_F(DigiPathMenuTest, AnswerBeyondTheListOrEscSendsNothing) {
    sim.TypeKeys("4");
    DigiPathMenu(program);
    sim.TypeKeys("\x1b");
    DigiPathMenu(program);
    sim.TypeKeys("\r");
    DigiPathMenu(program);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DigiPathMenuTest, OffersOnlyTheFirstNine) {
    std::string file;
    for (int i = 1; i <= 11; ++i) file += "PATH" + std::to_string(i) + "\r\n";
    dir.Write("DIGI.VTL", file);
    sim.TypeKeys("9");
    DigiPathMenu(program);
    EXPECT_EQ(Row(13).substr(19, 8), " 9 PATH9");
    EXPECT_EQ(Row(16).substr(19, 19), "Select by Number...");
    EXPECT_EQ(Sent(), "PATH9\r");
}

TEST_F(DigiPathMenuTest, CommandRestoresTheScreenTheCursorAndTheClock) {
    // Row 10 is where the menu for three paths puts its prompt, so this text survives only if the
    // command puts the screen back.
    program.screen.PrintAt(10, 1, "under the window");
    program.screen.SetTextWindow(15, 22);
    program.screen.MoveCursor(17, 4);
    program.screenClock.ClockSwitch(true);
    program.keyText = std::string("\0\x16", 2);
    const std::string before = Row(10);
    sim.TypeKeys("1");

    CommandDigiPaths(program);

    EXPECT_EQ(Sent(), "UNPROTO APRS VIA WIDE\r");
    EXPECT_EQ(Row(10), before);
    EXPECT_TRUE(program.keyText.empty());
    EXPECT_EQ(program.screen.CursorRow(), 17);
    EXPECT_EQ(program.screen.CursorColumn(), 4);
    EXPECT_TRUE(program.screenClock.Active());
}

// Its bytes are no text for the TNC.
TEST_F(TncSetupTest, DigiPathCommandWithoutTheFileTakesTheKey) {
    program.keyText = std::string("\0\x16", 2);
    CommandDigiPaths(program);
    EXPECT_EQ(program.keyText, "");
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace vtl::test
