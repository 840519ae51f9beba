// The program on a real Direwolf over AGW: packets made into audio by gen_packets reach the
// monitor and the heard-weather rows; the Alt+T beacon and a message acknowledgement go out
// through Direwolf with the right header; Direwolf stopped and started again mid-run.
#include <cstdio>

#include "e2e/DirewolfRig.h"
#include "e2e/E2E.h"
#include "support/MonotonicSeconds.h"

namespace vtl::e2e {
namespace {

using test::MonotonicSeconds;

bool InRows(const std::vector<std::string>& screen, int first, int last, const std::string& text) {
    for (int row = first; row <= last; ++row) {
        if (screen[static_cast<std::size_t>(row - 1)].find(text) != std::string::npos) return true;
    }
    return false;
}

class DirewolfE2E : public E2E {
protected:
    void SetUp() override {
        E2E::SetUp();
        if (IsSkipped()) return;
        if (!DirewolfInstalled()) GTEST_SKIP() << "direwolf and gen_packets are not installed";
    }
};

TEST_F(DirewolfE2E, MonitorWeatherBeaconAckAndARestart) {
    DirewolfRig direwolf(RigDir(), "direwolf", "N0CALL");
    ASSERT_TRUE(direwolf.Start()) << direwolf.Log();
    WriteStationFile("INIT.TNC", "\"U APRS VIA WIDE1-1,WIDE2-1\"\r\n");
    StartProgram(ProgramOptions().TncAt(direwolf.AgwAddress()));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 20.0));
    ASSERT_TRUE(WaitForScreen("*** TNC link up: agw 127.0.0.1:", 20.0));
    Alt('f');
    ASSERT_TRUE(WaitForScreen("UNPROTO was APRS VIA WIDE2-1"));

    // A weather report through a digipeater: the monitor line, then the heard-weather row.
    const double fed = direwolf.Play(
        {"KD9XYZ>APRS,K0DIG*,WIDE:/251530/4012.34N/08815.67W_180/006/T045R000p012b0152h71g011"
         "_VnQ7 Hilltop"});
    ASSERT_TRUE(WaitForScreen("KD9XYZ>APRS,K0DIG*,WIDE:/251530/4012.34N", 30.0));
    const double shown = MonotonicSeconds();
    std::printf("[ MEASURED ] frame's audio into Direwolf -> its line on the screen: %.0f ms\n",
                (shown - fed) * 1000.0);
    RecordProperty("FrameToScreenMs", static_cast<int>((shown - fed) * 1000.0));
    EXPECT_TRUE(WaitForScreen([](const auto& s) { return InRows(s, 15, 22, "KD9XYZ"); },
                              "KD9XYZ in the heard-weather rows"));

    // A message to us is acknowledged through Direwolf.
    direwolf.Play({"W1AAA>APRS,WIDE2-1::N0CALL   :Is the node up?{3"});
    EXPECT_TRUE(direwolf.WaitForLog("N0CALL>APRS,WIDE1-1,WIDE2-1:W1AAA    :ack3", 30.0))
        << direwolf.Log() << ScreenDump();

    // Alt+T: the weather beacon with our position and the software mark.
    Alt('t');
    const std::string beacon = "N0CALL>APRS,WIDE1-1,WIDE2-1:/";
    ASSERT_TRUE(direwolf.WaitForLog(beacon, 30.0)) << direwolf.Log() << ScreenDump();
    const std::string log = direwolf.Log();
    const std::string line = log.substr(log.find(beacon), log.find('\n', log.find(beacon)) - log.find(beacon));
    EXPECT_NE(line.find("/4512.34N/09345.67W_"), std::string::npos) << line;
    EXPECT_NE(line.find("_VnQ7"), std::string::npos) << line;

    // Direwolf goes away: the status row and WX.ERR say so; the program keeps running.
    direwolf.Stop();
    ASSERT_TRUE(WaitForScreen("TNC DOWN", 20.0));
    EXPECT_TRUE(WaitForScreen("*** TNC link lost: agw 127.0.0.1:"));
    EXPECT_TRUE(WaitFor([&] { return StationFile("WX.ERR").find("57,") == 0; }, 10.0))
        << StationFile("WX.ERR");
    // Back again: the link returns by itself and the next beacon goes out.
    ASSERT_TRUE(direwolf.Start()) << direwolf.Log();
    ASSERT_TRUE(WaitForScreen([](const auto& s) { return s[23].find("TNC DOWN") == std::string::npos; },
                              "the status row without TNC DOWN", 30.0));
    Alt('t');
    EXPECT_TRUE(direwolf.WaitForLog(beacon, 30.0, 2)) << direwolf.Log() << ScreenDump();
    Alt('q');
    Keys("y");
    EXPECT_EQ(ExitStatus(), 0) << ScreenDump();
}

TEST_F(DirewolfE2E, KissCarriesMonitorAndBeacon) {
    DirewolfRig direwolf(RigDir(), "direwolf", "N0CALL");
    ASSERT_TRUE(direwolf.Start()) << direwolf.Log();
    StartProgram(ProgramOptions().TncAt(direwolf.KissAddress()));
    ASSERT_TRUE(WaitForScreen("*** TNC link up: kiss 127.0.0.1:", 20.0));
    direwolf.Play({"N0ABC>APRS,WIDE2-1:!4013.10N/08812.05W-Home station"});
    ASSERT_TRUE(WaitForScreen("N0ABC>APRS,WIDE2-1:!4013.10N/08812.05W-Home station", 30.0));
    Alt('t');
    EXPECT_TRUE(direwolf.WaitForLog("N0CALL>APRS,WIDE2-1:/", 30.0)) << direwolf.Log() << ScreenDump();
}

}  // namespace
}  // namespace vtl::e2e
