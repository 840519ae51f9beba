// The TNC's text stream character by character: connect bookkeeping and time-out, the
// disconnect notice, the remote control code, the scroll-back limit and the monitor window.
#include <gtest/gtest.h>

#include "app/TncLine.h"
#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

class TncLineTest : public ::testing::Test {
protected:
    TncLineTest() {
        program.paths.stationDir = dir.Path();
        program.config.MyCall = "N0CALL-1 ";
        program.config.RemoteControlCode = "ZQX";
        program.CurrentDate = DateText(program.clock.Now());
        sim.AttachDevice("COM1", tnc);
        program.tncPort = sim.OpenSerial("COM1", 9600, 8192);
        program.screen.SetTextWindow(15, 22);
        program.screen.MoveCursor(15, 1);
    }

    // Feeds the text through the handler as the main loop does, one character per pass.
    void Feed(const std::string& text) {
        tnc->SendNow(text);
        sim.Advance(1.0 + text.size() / 900.0);
        while (program.tncPort->Waiting() > 0) {
            HandleTncCharacter(program);
            CheckDisconnect(program);
        }
    }

    TempDir dir;
    SimPlatform sim{UtcTime(1997, 6, 12, 10, 15, 2)};
    std::shared_ptr<ScriptedDevice> tnc = std::make_shared<ScriptedDevice>();
    Program program{sim};
};

TEST_F(TncLineTest, ConnectLineIsLoggedAndCounted) {
    Feed("*** CONNECTED to N0CALL-3 [06/12/97 10:15:02]\r");
    EXPECT_EQ(program.ConnectLog[1], "N0CALL-3 [06/12/97 10:15:02]\r");
    EXPECT_EQ(program.StationConnected, 1);
    EXPECT_EQ(program.ConnectTimerOn, 1);
    Feed("*** CONNECTED to N0CALL-4\r");
    EXPECT_EQ(program.ConnectLog[1], "");
    EXPECT_EQ(program.ConnectLog[2], "N0CALL-3 [06/12/97 10:15:02]\r");
    EXPECT_EQ(program.AccessCount, 2);
}

TEST_F(TncLineTest, DisconnectActsBeforeTheLineEnds) {
    Feed("*** CONNECTED to N0CALL-3 [06/12/97 10:15:02]\r");
    Feed("*** DIS");
    EXPECT_EQ(program.StationConnected, 0);
    EXPECT_EQ(program.ConnectTimerOn, 0);
    EXPECT_EQ(program.TncLine, "");
}

TEST_F(TncLineTest, DisconnectWhileTheNodeIsOffShowsTheNotice) {
    program.WxNodeOff = -1;
    double before = sim.Elapsed();
    Feed("*** DISCONNECTED\r");
    EXPECT_EQ(sim.BellCount(), 1);
    EXPECT_GE(sim.Elapsed() - before, 4.0);
}

TEST_F(TncLineTest, ConnectEndsTenMinutesAfterItBeganUnlessTheOperatorTypes) {
    Feed("*** CONNECTED to N0CALL-3 [06/12/97 10:15:02]\r");
    sim.Advance(590);
    CheckConnectTimeout(program, "x");  // typed to the station: the count restarts
    sim.Advance(595);
    CheckConnectTimeout(program, "");
    EXPECT_EQ(program.ConnectTimerOn, 1);
    sim.Advance(10);
    CheckConnectTimeout(program, "");
    EXPECT_EQ(program.ConnectTimerOn, 0);
    EXPECT_EQ(program.StationConnected, 1);
    EXPECT_NE(tnc->Received().find("WxNode Timed Out...\r"), std::string::npos);
}

TEST_F(TncLineTest, RemoteControlCodeSwitchesTheNode) {
    Feed("N0CALL-5>APRS:ZQX\r");
    EXPECT_EQ(program.WxNodeOff, -1);
    Feed("N0CALL-5>APRS:ZQX\r");
    EXPECT_EQ(program.WxNodeOff, 0);
    EXPECT_NE(tnc->Received().find("WxNode OFF\rWxNode ON\r"), std::string::npos);
}

TEST_F(TncLineTest, ScrollbackDropsEightyAtATime) {
    Feed(std::string(5000, 'a'));
    EXPECT_EQ(program.ScrollbackText.size(), 5000u);
    Feed("b");
    EXPECT_EQ(program.ScrollbackText.size(), 4921u);
}

TEST_F(TncLineTest, MonitorWindowWrapsLongLinesOnTheSameRow) {
    Feed("first\r\n" + std::string(79, 'x') + "yz\r");
    EXPECT_EQ(sim.ScreenRow(1).substr(0, 5), std::string(79, 'x').substr(0, 5));
    EXPECT_EQ(sim.ScreenRow(2).substr(0, 3), "yz ");
    EXPECT_EQ(program.MonitorCursor.row, 3);
    EXPECT_EQ(program.MonitorCursor.column, 1);
}

}  // namespace
}  // namespace vtl::test
