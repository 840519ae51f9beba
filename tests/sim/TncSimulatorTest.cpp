// The simulated TNC: command and converse mode, its commands and clock, the traffic script
// with its connected sessions, and the log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "sim/TncSimDevice.h"
#include "tests/sim/SimTestSupport.h"

namespace vtl {
namespace {

using namespace test;

// Drives a simulated TNC as a program at the other end of the line would: bytes go in with Send,
// the answers and the script's traffic come out with Output, and Log reads back what was recorded.
// Start must come first, since it creates the simulator from a script and takes the opening
// prompt. Times are seconds after the start and must not run backwards within a test, because
// commands, script entries and connected sessions share one timeline. The last test repeats a
// short exchange through the device.
class TncSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseUtc();
        // The process id keeps test programs that run at the same time from writing to one log.
        logPath_ = (std::filesystem::temp_directory_path() /
                    ("tnc-sim-test-" + std::to_string(getpid()) + ".log"))
                       .string();
    }
    // remove does not fail when there is no such file, so tests that leave no log need no special
    // case.
    void TearDown() override { std::filesystem::remove(logPath_); }

    void Start(const std::string& script = "", bool loop = false) {
        TncSimOptions options;
        options.logPath = logPath_;
        options.loop = loop;
        std::istringstream in(script);
        tnc_ = std::make_unique<TncSimulator>(options, ParseTrafficScript(in), At(0));
        EXPECT_EQ(Output(-1), "cmd:");  // the prompt alone, before the script's first entry
    }
    // NextOutputTime counts on the monotonic clock from 500, while the log and the connect notices
    // show wall time from noon.
    SimInstant At(double t) const { return {500.0 + t, start_ + t}; }
    void Send(const std::string& bytes, double t = 0) { tnc_->Receive(bytes, At(t)); }
    std::string Output(double t) { return tnc_->TakeOutput(At(t)); }
    // Mostly called while the simulator is still alive, so finished lines have to be in the file
    // by then and not only after its destruction.
    std::string Log() const {
        std::ifstream in(logPath_);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    double start_ = Wall(2024, 6, 1, 12, 0);
    std::string logPath_;
    std::unique_ptr<TncSimulator> tnc_;
};

TEST_F(TncSimulatorTest, KEntersConverseAndCharacterThreeReturnsToCommandMode) {
    Start();
    Send("U APRS VIA WIDE,RELAY\r");
    // A command that sets a value answers with the old one, then prompts.
    EXPECT_EQ(Output(0), "UNPROTO was CQ\rcmd:");

    // The transmit sequence of the program: "K", a second, the packet, a second, char 3.
    Send("K\r", 1.0);
    EXPECT_TRUE(tnc_->InConverse());
    EXPECT_EQ(Output(1.0), "");
    Send("/011200/4012.34N/08815.67W_180/006/T045\r", 2.0);
    EXPECT_EQ(Output(2.0), "");
    // Two prompts follow: character 3 leaves converse mode and brings the first, and the CR behind
    // it is an empty command line that brings the second.
    Send("\x03\r", 3.0);
    EXPECT_FALSE(tnc_->InConverse());
    EXPECT_EQ(Output(3.0), "cmd:cmd:");

    // Back in command mode a line is a command again.
    Send("HELLO\r", 4.0);
    EXPECT_EQ(Output(4.0), "?EH\rcmd:");

    // A packet line is logged twice, as received and as transmitted. In the TX line the path from
    // the U command has its VIA turned into a comma.
    EXPECT_EQ(Log(),
              "12:00:00.000 U APRS VIA WIDE,RELAY\n"
              "12:00:01.000 K\n"
              "12:00:02.000 /011200/4012.34N/08815.67W_180/006/T045\n"
              "12:00:02.000 TX N0CALL>APRS,WIDE,RELAY:/011200/4012.34N/08815.67W_180/006/T045\n"
              "12:00:03.000 <03>\n"
              "12:00:04.000 HELLO\n");
}

TEST_F(TncSimulatorTest, CommandsAnswerLikeATnc) {
    Start();
    // The rows share one TNC and depend on their order: each setting answers with what an earlier
    // row left behind. "MONITOR maybe" is refused and changes nothing, so "mon yes" still finds
    // OFF. Names may be shortened and typed in either case, and "DA 971332101502" fails on month
    // 13 and day 32.
    struct Case {
        const char* typed;
        const char* answer;
    } cases[] = {
        {"MYCALL N0CALL-3", "MYCALL was N0CALL"},
        {"my", "MYCALL N0CALL-3"},
        {"M", "MONITOR ON"},
        {"monitor off", "MONITOR was ON"},
        {"MONITOR maybe", "?bad"},
        {"mon yes", "MONITOR was OFF"},
        {"UNPROTO APRS V WIDE2-2", "UNPROTO was CQ"},
        {"u", "UNPROTO APRS V WIDE2-2"},
        {"ECHO", "ECHO OFF"},
        {"PACLEN 80", "PACLEN was 128"},
        {"PACLEN many", "?bad"},
        {"BTEXT Weather station, Hilltop", "BTEXT was "},
        {"DA 971332101502", "?bad"},
        {"XYZZY", "?EH"},
        {"C W9XYZ", "?EH"},
    };
    for (const Case& c : cases) {
        Send(std::string(c.typed) + "\r");
        EXPECT_EQ(Output(0), std::string(c.answer) + "\rcmd:") << c.typed;
    }
    EXPECT_EQ(tnc_->Commands().UnprotoPath(), "APRS,WIDE2-2");
    // The text keeps its capitals, spaces and comma, unlike a command name or a path.
    EXPECT_EQ(tnc_->Commands().Parameter("BTEXT"), "Weather station, Hilltop");

    // Typing corrections and an empty line.
    Send("MYX\bCALL\r\r");
    EXPECT_EQ(Output(0), "MYCALL N0CALL-3\rcmd:cmd:");
}

TEST_F(TncSimulatorTest, DaytimeSetsTheClockThatStampsConnects) {
    Start("#delay 10\n#connect W9XYZ\n");
    // The digits are year, month, day, hour, minute and second. The clock runs on from there, so
    // three seconds later it shows 10:15:05.
    Send("DA 970612101502\r", 2.0);
    EXPECT_EQ(Output(2.0), "cmd:");
    Send("DA\r", 5.0);
    EXPECT_EQ(Output(5.0), "DAYTIME 06/12/97 10:15:05\rcmd:");
    // Setting the clock changes the stamp but not the schedule: the connect still comes 10 s after
    // the start.
    EXPECT_EQ(Output(10.0), "*** CONNECTED to W9XYZ [06/12/97 10:15:10]\r");
    EXPECT_TRUE(tnc_->InConverse());
}

TEST_F(TncSimulatorTest, ScriptReplaysInOrderWithItsDelaysAndLoops) {
    // The delay at the end separates the last entry from the first of the next round, which
    // therefore begins at 2 + 3.5 = 5.5 s.
    Start("N0ABC>APRS:first\n#delay 2\nKD9XYZ>APRS,K0DIG*:second\n#delay 3.5\n", true);
    EXPECT_DOUBLE_EQ(tnc_->NextOutputTime(), 500.0);
    EXPECT_EQ(Output(0.0), "N0ABC>APRS:first\r");
    EXPECT_DOUBLE_EQ(tnc_->NextOutputTime(), 502.0);
    EXPECT_EQ(Output(1.9), "");
    EXPECT_EQ(Output(2.0), "KD9XYZ>APRS,K0DIG*:second\r");
    EXPECT_DOUBLE_EQ(tnc_->NextOutputTime(), 505.5);
    EXPECT_EQ(Output(5.5), "N0ABC>APRS:first\r");
    // The second round has its entries at 5.5 and 7.5 s and the third begins at 11 s, so this call
    // collects two lines.
    EXPECT_EQ(Output(11.0), "KD9XYZ>APRS,K0DIG*:second\rN0ABC>APRS:first\r");
}

TEST_F(TncSimulatorTest, AScriptPlayedOnceEnds) {
    Start("N0ABC>APRS:only\n#delay 1\n");
    EXPECT_EQ(Output(0.0), "N0ABC>APRS:only\r");
    // A delay with no entry behind it announces nothing.
    EXPECT_TRUE(std::isinf(tnc_->NextOutputTime()));
    EXPECT_EQ(Output(100.0), "");
}

TEST_F(TncSimulatorTest, PlaceholdersTakeTheCallSignAndTheClock) {
    Start("KD9XYZ>APRS::{MYCALL:9}:Hi {MYCALL}{3\nKD9XYZ>APRS:/{DHM}/4012.34N\n");
    // The call sign is padded to nine characters where a width is given. {DHM} is day, hour and
    // minute, here the 1st at 12:00, and the lone brace in "{3" passes through unchanged.
    EXPECT_EQ(Output(0.0), "KD9XYZ>APRS::N0CALL   :Hi N0CALL{3\rKD9XYZ>APRS:/011200/4012.34N\r");
}

TEST_F(TncSimulatorTest, ASessionConnectsTypesAndDisconnects) {
    Start(
        "#delay 1\n#connect W9XYZ\n#delay 1\n#type //WX\n#delay 1\nN0ABC>APRS:unheard\n"
        "#delay 1\n#disconnect\n#delay 1\nN0ABC>APRS:heard\n");
    EXPECT_EQ(Output(1.0), "*** CONNECTED to W9XYZ [06/01/24 12:00:01]\r");
    // While connected, a typed line goes to the caller and not to the UNPROTO path, as the TX
    // lines in the log show.
    Send("Welcome to the node\r", 1.5);
    EXPECT_EQ(Output(2.0), "//WX\r");
    Send("Wind 5 mph\r", 2.5);
    EXPECT_EQ(Output(3.0), "");  // nothing monitored while connected
    EXPECT_EQ(tnc_->ConnectedCall(), "W9XYZ");
    // The packet that fell due at 3 s is lost, not kept back: only the notice and the prompt come
    // now.
    EXPECT_EQ(Output(4.0), "*** DISCONNECTED\rcmd:");
    EXPECT_FALSE(tnc_->InConverse());
    EXPECT_EQ(Output(5.0), "N0ABC>APRS:heard\r");

    std::string log = Log();
    EXPECT_NE(log.find("12:00:01.500 TX N0CALL>W9XYZ:Welcome to the node\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("12:00:02.500 TX N0CALL>W9XYZ:Wind 5 mph\n"), std::string::npos) << log;
}

// A caller's connect that falls inside our own packet's converse window is heard once the
// window has closed: no line of the packet reaches the caller. The entries after the connect
// wait with it; a window left open holds it 10 s at most.
TEST_F(TncSimulatorTest, AConnectWaitsForTheProgramsPacketToEnd) {
    const struct {
        const char* name;
        double ctrlCAt;         // the program's Ctrl+C; 0: never sent
        double connectedAt;     // when the connect notice comes
        const char* connected;  // the notice with the following entry
    } cases[] = {
        {"the packet ends", 2.5, 2.5,
         "cmd:cmd:*** CONNECTED to W9XYZ [06/01/24 12:00:02]\r//WX\r"},
        {"the window stays open", 0, 11.0, "*** CONNECTED to W9XYZ [06/01/24 12:00:11]\r//WX\r"},
    };
    for (const auto& c : cases) {
        Start("#delay 1\n#connect W9XYZ\n#delay 0.5\n#type //WX\n");
        Send("K\r", 0.5);
        // K at 0.5 s has opened the window, half a second before the connect falls due.
        EXPECT_EQ(Output(1.0), "") << c.name;  // the connect is due, and waits
        Send("/011200/4012.34N/08815.67W_180/006/T045\r", 1.5);
        EXPECT_EQ(Output(2.0), "") << c.name;
        if (c.ctrlCAt > 0) {
            Send("\x03\r", c.ctrlCAt);
        }
        // The 10 s count from the moment the connect was due, 1 s, and not from the K at 0.5 s,
        // which gives 11 s.
        EXPECT_EQ(tnc_->NextOutputTime(), c.ctrlCAt > 0 ? At(c.ctrlCAt).monotonic : At(11).monotonic)
            << c.name;
        // Only for the long wait: in the other case this would ask for 2.4 s after bytes had
        // already been sent at 2.5 s.
        if (c.connectedAt > 3) {
            EXPECT_EQ(Output(c.connectedAt - 0.1), "") << c.name;
        }
        EXPECT_EQ(Output(c.connectedAt), c.connected) << c.name;
        const std::string log = Log();
        // No UNPROTO was set, so the packet goes to the default CQ, even though a caller is
        // waiting.
        EXPECT_NE(log.find("TX N0CALL>CQ:/011200/"), std::string::npos) << log;
        EXPECT_EQ(log.find("TX N0CALL>W9XYZ:"), std::string::npos) << log;
    }
}

TEST_F(TncSimulatorTest, TheProgramsByeEndsTheSessionEarly) {
    Start("#connect W9XYZ\n#delay 1\n#type //BYE\n#delay 1\n#type //WX\n#disconnect\n");
    // The first 22 characters are the notice up to the call sign, without the time stamp.
    EXPECT_EQ(Output(0.0).substr(0, 22), "*** CONNECTED to W9XYZ");
    EXPECT_EQ(Output(1.0), "//BYE\r");
    Send("\x03\r", 1.2);
    Send("D\r", 1.3);
    // Character 3 and its CR give the two prompts and leave the connection standing; it is D that
    // ends it.
    EXPECT_EQ(Output(1.3), "cmd:cmd:*** DISCONNECTED\rcmd:");
    // //WX was due at 2 s and the script's own disconnect right after it; neither may appear, or a
    // second notice would follow.
    EXPECT_EQ(Output(3.0), "");  // the rest of the session is gone with it
    Send("D\r", 4.0);
    EXPECT_EQ(Output(4.0), "cmd:");  // no connection, no notice
}

TEST_F(TncSimulatorTest, MonitorOffHidesTheTraffic) {
    Start("#delay 1\nN0ABC>APRS:one\n");
    Send("MONITOR OFF\r");
    EXPECT_EQ(Output(0.0), "MONITOR was ON\rcmd:");
    EXPECT_EQ(Output(2.0), "");
}

TEST_F(TncSimulatorTest, LogShowsEveryReceivedLineWithItsTimeAndControlCharacters) {
    Start();
    Send("ab", 0.25);
    // The CR completes the line begun at 0.25 s, and the stamp is that of the CR. 1.0126 s is cut
    // to .012, not rounded, and the LF is logged like any other control character.
    Send("c\x07\n\r", 1.0126);
    Send("K\r\x1b[x\r", 61.5);
    Send("\x03\rpart", 62.0);
    tnc_.reset();  // a line without its CR is written at the end
    std::string log = Log();
    EXPECT_EQ(log,
              "12:00:01.012 abc<07><0A>\n"
              "12:01:01.500 K\n"
              "12:01:01.500 <1B>[x\n"
              "12:01:01.500 TX N0CALL>CQ:<1B>[x\n"
              "12:01:02.000 <03>\n"
              "12:01:02.000 part\n");
    // Nothing but printable ASCII may stand between the stamp and the line end, so no control
    // character got through unconverted.
    std::regex shape(R"((\d\d:\d\d:\d\d\.\d\d\d [ -~]*\n)*)");
    EXPECT_TRUE(std::regex_match(log, shape));
}

TEST_F(TncSimulatorTest, EchoOnReturnsWhatIsTyped) {
    Start();
    // The command that turns echo on is not echoed itself; the next one comes back ahead of its
    // answer.
    Send("ECHO ON\r");
    EXPECT_EQ(Output(0), "ECHO was OFF\rcmd:");
    Send("M\r");
    EXPECT_EQ(Output(0), "M\rMONITOR ON\rcmd:");
}

TEST_F(TncSimulatorTest, DeviceRunsTheSameOnSimulatedTime) {
    std::istringstream script("#delay 3\n#connect W9XYZ\n");
    // The device counts from zero, and the wall time it is given serves for the stamps: 3 s in,
    // the notice reads 12:00:03.
    TncSimDevice device({}, ParseTrafficScript(script), static_cast<std::time_t>(start_));
    EXPECT_DOUBLE_EQ(device.NextOutputTime(), 0.0);
    EXPECT_EQ(device.TakeOutput(0.0), "cmd:");
    device.Receive("MY\r", 1.0);
    // An answer is due at the moment its command arrives, ahead of the script's entry at 3 s.
    EXPECT_DOUBLE_EQ(device.NextOutputTime(), 1.0);
    EXPECT_EQ(device.TakeOutput(1.0), "MYCALL N0CALL\rcmd:");
    EXPECT_DOUBLE_EQ(device.NextOutputTime(), 3.0);
    EXPECT_EQ(device.TakeOutput(3.0), "*** CONNECTED to W9XYZ [06/01/24 12:00:03]\r");
}

}  // namespace
}  // namespace vtl
