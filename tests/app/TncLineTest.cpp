// The TNC's text stream character by character: connect bookkeeping and time-out, the
// disconnect notice, the remote control code, the scroll-back limit and the monitor window.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/NodeOffNotice.h"
#include "app/TncLine.h"
#include "aprs/PacketMonitor.h"
#include "program/TransmitQueue.h"
#include "program/TncControls.h"
#include "support/ProgramRig.h"
#include "station/RecordInHand.h"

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

// The notice stays two seconds while the loop runs on; what was drawn over it meanwhile stays.
TEST_F(TncLineTest, DisconnectWhileTheNodeIsOffShowsTheNoticeWithoutHoldingTheLoop) {
    program.WxNodeOff = -1;
    sim.Advance(1);
    const double before = sim.Elapsed();
    tnc->SendNow("*** DISCONNECTED\r");
    while (program.tncPort->Waiting() > 0) {
        HandleTncCharacter(program);
        CheckDisconnect(program);
    }
    EXPECT_EQ(sim.Elapsed(), before);
    EXPECT_EQ(sim.BellCount(), 1);
    EXPECT_NE(sim.ScreenRow(14).find("Wx Node is OFF"), std::string::npos);
    program.screen.SetTextWindow(1, 25);
    program.screen.PrintAt(15, 20, "NEW");  // an update line drawn while the notice shows
    sim.Advance(1.0);
    ServeNodeOffNotice(program);
    EXPECT_NE(sim.ScreenRow(14).find("Wx Node is OFF"), std::string::npos);
    EXPECT_EQ(sim.ScreenRow(15).substr(19, 3), std::string(3, ' '));  // still under the notice
    sim.Advance(1.0);
    ServeNodeOffNotice(program);
    EXPECT_EQ(sim.ScreenRow(14).find("Wx Node is"), std::string::npos);
    EXPECT_EQ(sim.ScreenRow(15).substr(19, 3), "NEW");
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
    program.transmit.Finish(60);
    // No station is connected: each notice goes on the air in a converse window of its own.
    EXPECT_EQ(tnc->Received(), "K\rWxNode OFF\r\x03\rK\rWxNode ON\r\x03\r");
}

TEST_F(TncLineTest, EmptyRemoteControlCodeSwitchesNothing) {
    program.config.RemoteControlCode = "";
    Feed("N0CALL-5>APRS:K814Q ZQX\r");
    EXPECT_EQ(program.WxNodeOff, 0);
    EXPECT_EQ(tnc->Received().find("WxNode"), std::string::npos);
}

// The steps after a connect notice, a query or a heard weather report see the line as that
// step left it: nothing of it, or what the report kept (its carriage return gone after a cut
// comment or a BEACON.LOG write). Only a line that still ends switches the node.
TEST_F(TncLineTest, RemoteControlCodeCountsInWhatTheStepsBeforeLeftOfTheLine) {
    const struct {
        const char* line;
        bool beaconLog;
        bool switched;
    } cases[] = {
        {"W1AAA>APRS::N0CALL-1 :hi ZQX{1\r", false, true},
        {"W1AAA>APRS:_01011200c000s000g000t050ZQX\r", false, true},
        {"W1AAA>APRS:_01011201c000s000g000t050ZQX\r", true, false},
        {"W1AAA>APRS,WIDE2-1:_01011202c000s000g000t050ZQX here\r", false, false},
        {"W1AAA>APRS:?WX? ZQX\r", false, false},
        {"*** CONNECTED to W9XYZ ZQX [06/12/97 10:15:02]\r", false, false},
    };
    for (const auto& c : cases) {
        program.WxNodeOff = 0;
        program.StationConnected = 0;
        program.BeaconLogOn = c.beaconLog ? -1 : 0;
        Feed(c.line);
        EXPECT_EQ(program.WxNodeOff, c.switched ? -1 : 0) << c.line;
    }
    // Each report was taken, the one kept out of BEACON.LOG's way too.
    EXPECT_EQ(program.HeardWeather.HeardWxLineCount, 3);
}

// Converse lines that carry received text: the sender and id of a message, the connect notice
// of "//CON" and of the "By" line of "//TIME", a heard station's call of "//ALL". A Ctrl+C in
// any of them would put the TNC in command mode and run the rest as a command.
TEST_F(TncLineTest, ReceivedTextNeverCarriesAControlCharacterToTheTnc) {
    program.config.LogFileName = "WX.LOG";  // "//TIME" reopens the log with the record
    TakeStationRecord(program, RecordText());
    program.RecordLength = static_cast<int>(program.StationRecord.size());
    program.HeardWeather.HeardWxLines[1] = "10:15 AB\x03RESET      270/005   45";
    const char* inputs[] = {
        "N0BAD>APRS:>hello\r\x03RESET>APRS::N0CALL-1 :hi there{1\r",
        "N0BAD>APRS::N0CALL-1 :hi{1\x03RESET\r",
        "*** CONNECTED to AB\x03RESET 1234567]\r",
        "//CON\r",
        "//TIME 101500\r",
        "//ALL\r",
    };
    for (const char* input : inputs) Feed(input);
    std::size_t start = 0;
    for (std::size_t end; (end = tnc->Received().find('\r', start)) != std::string::npos;
         start = end + 1) {
        const std::string line = tnc->Received().substr(start, end - start);
        if (line == "\x03") continue;  // the program's own return to command mode
        EXPECT_EQ(std::count_if(line.begin(), line.end(), [](char c) { return IsTncControl(c); }),
                  0) << line;
    }
    EXPECT_NE(tnc->Received().find("By ABRESET 1234567]"), std::string::npos) << tnc->Received();
    EXPECT_NE(tnc->Received().find("ABRESET      270/005"), std::string::npos);
    EXPECT_EQ(tnc->Received().find(":ack"), std::string::npos);
    EXPECT_GE(program.transmit.ControlsDropped(), 3);
}

// No TNC prints a line of more than 1 KiB; the rest of a longer one is dropped, so that the
// checks that scan the line in every pass stay short. The window still shows every byte.
TEST_F(TncLineTest, OverLongLineKeepsItsFirstKilobyte) {
    Feed("N0CALL>APRS:" + std::string(3000, '*'));
    EXPECT_EQ(program.TncLine.size(), 1024u);
    EXPECT_EQ(program.TncLine.substr(0, 12), "N0CALL>APRS:");
    Feed("\rN0CALL>APRS:next");
    EXPECT_EQ(program.TncLine, "N0CALL>APRS:next");
    EXPECT_EQ(program.TrafficTable.entries[1].PacketCount, 1);  // the cut line was handled
}

TEST_F(TncLineTest, ScrollbackDropsEightyAtATime) {
    Feed(std::string(5000, 'a'));
    EXPECT_EQ(program.ScrollbackText.size(), 5000u);
    Feed("b");
    EXPECT_EQ(program.ScrollbackText.size(), 4921u);
}

// A long line goes on in the next row; the window scrolls only once it is full, so the head of
// a line is never lost while rows below it are empty.
TEST_F(TncLineTest, MonitorWindowScrollsOnlyWhenFull) {
    const std::string xs(79, 'x');
    std::string elevenLines;
    for (int i = 1; i <= 11; ++i) elevenLines += "L" + std::to_string(i) + "\r";
    const std::string notice =
        "TNC link not up: agw://127.0.0.1:8000: connection refused; trying again every 5 s";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::pair<int, std::string>> rows;  // row, its start
        int cursorRow;
    } cases[] = {
        {"wrap on row 1", xs + "yz\r", {{1, xs}, {2, "yz "}}, 3},
        {"wrap on row 2", "first\r\n" + xs + "yz\r", {{1, "first "}, {2, xs}, {3, "yz "}}, 4},
        {"wrap twice", xs + xs + "yz", {{1, xs}, {2, xs}, {3, "yz "}}, 3},
        {"a notice whole", notice, {{1, notice.substr(0, 79)}, {2, notice.substr(79) + " "}}, 2},
        {"wrap on the last row", elevenLines + xs + "yz", {{1, "L2 "}, {10, "L11 "}, {11, xs},
                                                           {12, "yz "}}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program.MonitorCursor = {0, 0};
        program.screen.SetTextWindow(1, 12);
        program.screen.ClearWindow();
        Feed(c.text);
        for (const auto& [row, start] : c.rows)
            EXPECT_EQ(sim.ScreenRow(row).substr(0, start.size()), start) << "row " << row;
        EXPECT_EQ(program.MonitorCursor.row, c.cursorRow);
    }
}

// CR LF from the TNC: the line ends at the CR and the LF starts nothing.
TEST_F(TncLineTest, LineFeedsEndNothing) {
    program.StationConnected = 0;
    for (const char* ending : {"\r\n", "\n\r", "\r"}) {
        ClearTrafficTable(program);
        Feed(std::string("W3LFD>APRS:hello") + ending + "W4LFD>APRS:again" + ending);
        ASSERT_EQ(program.TrafficTable.TrafficCount, 2) << ending;
        EXPECT_EQ(program.TrafficTable.entries[1].Call, "W3LFD") << ending;
        EXPECT_EQ(program.TrafficTable.entries[2].Call, "W4LFD") << ending;
        EXPECT_EQ(program.TncLine, "") << ending;
    }
    // A lone LF inside a line ends nothing either.
    Feed("*** CONNECTED to W9XYZ [06/12/97 10:15:02]\r\n//V\nER\r\n");
    program.transmit.Finish(60);
    EXPECT_NE(tnc->Received().find("Ver Q75.5 \r"), std::string::npos);
}

// What goes to the command interpreter and what opens or closes a session.
TEST_F(TncLineTest, CommandsAndNoticesOnlyWhereTheyBelong) {
    const struct {
        const char* line;
        bool connected;     // before the line
        bool unconnected;   // /NC
        bool answered;      // a "//VER" reply went out
        int connectedAfter;
        int accesses;       // added
    } cases[] = {
        {"//VER\r", true, false, true, 1, 0},
        {"//ver\r", true, false, true, 1, 0},
        {"please //VER\r", true, false, false, 1, 0},
        {"W1AAA>APRS://VER\r", false, true, true, 0, 0},
        {"W1AAA>APRS:see http://VER.org\r", false, true, false, 0, 0},
        {"W1AAA>APRS:>//VER\r", false, true, false, 0, 0},
        // A packet heard during a session is no command of the connected station.
        {"W1AAA>APRS://VER\r", true, false, false, 1, 0},
        {"*** CONNECTED to W9XYZ [06/12/97 10:15:02]\r", false, false, false, 1, 1},
        {"W1AAA>APRS:>*** CONTEST this weekend\r", false, false, false, 0, 0},
        {"W1AAA>APRS:** CONNECTED\r", false, false, false, 0, 0},
        {"W1AAA>APRS:>** DISCONNECTED\r", true, false, false, 1, 0},
        {"*** DISCONNECTED\r", true, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        program.StationConnected = c.connected ? 1 : 0;
        program.UnconnectedCommands = c.unconnected ? 1 : 0;
        const int accesses = program.AccessCount;
        const std::size_t before = tnc->Received().size();
        Feed(c.line);
        program.transmit.Finish(60);
        bool answered = tnc->Received().find("Ver Q75.5 ", before) != std::string::npos;
        EXPECT_EQ(answered, c.answered) << c.line;
        EXPECT_EQ(program.StationConnected, c.connectedAfter) << c.line;
        EXPECT_EQ(program.AccessCount - accesses, c.accesses) << c.line;
    }
}

// A URL in a monitored packet's comment: counted and shown like any other packet.
TEST_F(TncLineTest, APacketWithAUrlIsCountedAndShown) {
    program.UnconnectedCommands = 1;
    Feed("W4URL>APRS:/211540/3150.12N/10212.34W_090/005g008 see http://wx.org\r");
    ASSERT_EQ(program.TrafficTable.TrafficCount, 1);
    EXPECT_EQ(program.TrafficTable.entries[1].Call, "W4URL");
    EXPECT_NE(sim.ScreenRow(1).find("W4URL>APRS:"), std::string::npos);
    EXPECT_EQ(tnc->Received(), "");
}

// A row the monitor begins holds only the monitor's text.
TEST_F(TncLineTest, AMonitorRowStartsClean) {
    Feed("first\r");
    program.screen.SetTextWindow(1, 25);
    program.screen.PrintAt(2, 1, "ERROR: Copy Failed");
    Feed("//BYE\r");
    EXPECT_EQ(sim.ScreenRow(2).substr(0, 20), "//BYE" + std::string(15, ' '));
}

// The access count is on the status row as soon as a station connects.
TEST_F(TncLineTest, AConnectShowsOnTheStatusRowAtOnce) {
    Feed("*** CONNECTED to W9XYZ [06/12/97 10:15:02]\r");
    EXPECT_NE(sim.ScreenRow(25).find("Accesses: 1"), std::string::npos) << sim.ScreenRow(25);
}

}  // namespace
}  // namespace vtl::test
