/*
 * Checks which commands are obeyed in each state of the program: nobody connected, node switched
 * off, or receive-only. Command feeds in one line and returns the lines sent to the TNC. An empty
 * result alone doesn't prove a command was ignored, so the tests also look at the state it would
 * have changed.
 */
#include <gtest/gtest.h>

#include "WxNodeFixture.h"

namespace vtl {
namespace {

using test::Lines;

class ObeyRules : public test::WxNodeFixture {};

TEST_F(ObeyRules, OnlyAConnectedStationIsAnsweredUnlessNoConnectIsAllowed) {
    program.StationConnected = 0;
    EXPECT_EQ(Command("//VER"), Lines{});
    EXPECT_EQ(Command("//BEACON"), Lines{});
    EXPECT_EQ(program.BeaconOn, 0);

    // With no one connected the TNC is in command mode: the reply goes out as a packet.
    program.UnconnectedCommands = 1;
    // K enters converse mode, the text goes out, and \x03 returns the TNC to command mode.
    EXPECT_EQ(Command("//VER"), (Lines{"K", "Ver Q75.5 ", "\x03"}));
}

TEST_F(ObeyRules, NodeOffIgnoresEverything) {
    program.WxNodeOff = -1;
    program.UnconnectedCommands = 1;
    EXPECT_EQ(Command("//VER //BYE //ALL"), Lines{});
    EXPECT_EQ(Command("//MSG hello"), Lines{});
    EXPECT_EQ(program.MessageWaiting, 0);
    EXPECT_EQ(Command("//TIME 101010"), Lines{});
    EXPECT_EQ(TimeText(program.clock.Now()), "14:05:00");
}

TEST_F(ObeyRules, ReceiveOnlyModeKeepsMessageDigiAllAndBye) {
    program.ReceiveOnlyMode = 1;
    // These must be silent and have no effect, hence the beacon checks after the loop.
    for (const char* line : {"//STATUS", "//CON", "//VER", "//ITEMP", "//BUL", "//BEACON",
                             "//TIME 101010", "//BT3", "//YES", "//LONG", "//BAR", "//WX", "//H"}) {
        EXPECT_EQ(Command(line), Lines{}) << line;
    }
    EXPECT_EQ(program.BeaconOn, 0);
    EXPECT_EQ(program.BeaconInterval, 0);
    // The //VER beside each permitted command must stay unanswered.
    EXPECT_EQ(Command("//ALL //VER"),
              (Lines{"DT/TIME  CALL      WIND      TEMP    BAROM   RAIN    HUMIDITY", "END..."}));
    EXPECT_EQ(Command("//BYE //VER"), (Lines{"\x03", "D"}));
    EXPECT_EQ(Command("//DIGI <UNPROTO APRS VIA WIDE2-2"),
              (Lines{"\x03", "UNPROTO APRS VIA WIDE2-2", "K"}));
    EXPECT_EQ(Command("//MSG hi //VER"), Lines{});
    // //MSG sends no reply, so the waiting flag is the only sign that it was obeyed.
    EXPECT_EQ(program.MessageWaiting, 1);
}

TEST_F(ObeyRules, ConnectTimeoutLineSaysGoodbye) {
    // The time-out hands over "//BYE" without a carriage return.
    InterpretCommandLine(program, ParseTncLine("//BYE"));
    EXPECT_EQ(tnc->Received(), "\x03\rD\r");
}

}  // namespace
}  // namespace vtl
