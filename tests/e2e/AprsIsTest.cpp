// The upload to APRS-IS by the real program, to a stand-in server on 127.0.0.1.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "e2e/AprsIsStandIn.h"
#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

constexpr const char* Secret = "23177";

class AprsIsE2E : public E2E {
protected:
    void WriteSettings(int port, int interval) {
        WriteStationFile("APRSIS.VTL", "SERVER=127.0.0.1:" + std::to_string(port) +
                                           "\nCALL=N0CALL\nPASSCODE=" + Secret +
                                           "\nINTERVAL=" + std::to_string(interval) + "\n");
        chmod((StationDir() + "/APRSIS.VTL").c_str(), 0600);
    }
    std::string Mark() const { return Text(24, 44, 12); }
    ::testing::AssertionResult WaitForMark(const std::string& mark, double seconds) {
        return WaitForScreen([&](const std::vector<std::string>& rows) {
            return Columns(rows[23], 44, static_cast<int>(mark.size())) == mark;
        }, "mark " + mark, seconds);
    }

    AprsIsStandIn server_;
};

TEST_F(AprsIsE2E, LogsInReportsAndKeepsThePasscodeToItself) {
    WriteSettings(server_.Port(), 5);
    // Ten times the pace keeps the 10-s time-outs a second long; the first upload comes within
    // the first two and a half minutes after 10:05.
    StartProgram(ProgramOptions().WithFakeTime("@2026-12-22 10:04:00"));
    ASSERT_TRUE(WaitForStartup());
    SetClockPace(10);
    EXPECT_TRUE(WaitForScreen("APRS-IS upload every 5 min. to 127.0.0.1", 5.0)) << ScreenDump();
    ASSERT_TRUE(server_.WaitForLines(2, 60.0)) << ScreenDump();
    ASSERT_TRUE(WaitForMark("APRS-IS OK", 5.0)) << ScreenDump();

    const std::vector<std::string> lines = server_.Lines();
    EXPECT_EQ(server_.Received().substr(0, lines[0].size() + 2),
              std::string("user N0CALL pass ") + Secret + " vers Ventrolo " + VENTROLO_VERSION +
                  "\r\n");
    const std::string& report = lines[1];
    ASSERT_TRUE(report.starts_with("N0CALL>APRS,TCPIP*:@2210")) << report;
    EXPECT_NE(report.find("z4512.34N/09345.67W_"), std::string::npos) << report;

    // A peer's decoder reads it as a weather report at the station's position.
    const std::string packetFile = RigDir() + "/report.txt";
    std::ofstream(packetFile) << report << "\n";
    const CommandResult decoded = RunCommand({"sh", "-c", "decode_aprs < " + packetFile}, true);
    EXPECT_NE(decoded.output.find("Weather Report"), std::string::npos) << decoded.output;
    EXPECT_NE(decoded.output.find("N 45 12.3400, W 093 45.6700"), std::string::npos)
        << decoded.output;

    // The passcode is on the screen, in the TNC's traffic and in the files nowhere.
    EXPECT_EQ(ScreenDump().find(Secret), std::string::npos);
    EXPECT_EQ(TncLog().find(Secret), std::string::npos);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(StationDir())) {
        if (!entry.is_regular_file() || entry.path().filename() == "APRSIS.VTL") continue;
        EXPECT_EQ(StationFile(entry.path().filename().string()).find(Secret), std::string::npos)
            << entry.path();
    }
    Alt('q');
    Keys("y");
    EXPECT_EQ(ExitStatus(), 0) << ScreenDump();
}

TEST_F(AprsIsE2E, AServerThatNeverAnswersThenAStoppedServerAreMarked) {
    WriteSettings(server_.Port(), 5);
    server_.SetLogin(AprsIsStandIn::Login::Silent);
    StartProgram(ProgramOptions().WithFakeTime("@2026-12-22 10:04:00"));
    ASSERT_TRUE(WaitForStartup());
    SetClockPace(60);
    ASSERT_TRUE(WaitForMark("APRS-IS !1", 30.0)) << ScreenDump();
    EXPECT_EQ(server_.Connections(), 1);
    EXPECT_NE(StationFile("WX.ERR").find("APRS-IS upload failed: no login answer"),
              std::string::npos)
        << StationFile("WX.ERR");
    // The stand-in goes away: the next interval's attempt is refused.
    server_.Stop();
    ASSERT_TRUE(WaitForMark("APRS-IS !2", 30.0)) << ScreenDump();
    EXPECT_NE(StationFile("WX.ERR").find("APRS-IS upload failed: connection refused"),
              std::string::npos)
        << StationFile("WX.ERR");
    // Through it all the station was served: the updates went on.
    EXPECT_TRUE(WaitForScreen("10:1", 10.0)) << ScreenDump();
    EXPECT_EQ(StationFile("WX.ERR").find(Secret), std::string::npos);
    Alt('q');
    Keys("y");
    EXPECT_EQ(ExitStatus(), 0) << ScreenDump();
}

TEST_F(AprsIsE2E, AStationThatStoppedSendingIsNotReported) {
    WriteSettings(server_.Port(), 20);
    // Three records; after the first, at sixty times the pace, about two of the program's
    // minutes apart: the last one comes before 10:06.
    StartProgram(ProgramOptions()
                     .StationSim({"--records", "3"})
                     .WithFakeTime("@2026-12-22 10:00:00"));
    ASSERT_TRUE(WaitForStartup());
    SetClockPace(60);
    // The first attempt, at 10:20 to 10:23, finds weather more than ten minutes old.
    ASSERT_TRUE(WaitForMark("APRS-IS !1", 40.0)) << ScreenDump();
    EXPECT_EQ(server_.Connections(), 0);
    EXPECT_NE(StationFile("WX.ERR").find("APRS-IS upload failed: no current weather"),
              std::string::npos)
        << StationFile("WX.ERR");
}

// The wall clock set back an hour while the monotonic clock runs on: the upload planned for
// 10:10 must not wait until the clock reaches 10:10 again; it follows within one interval.
TEST_F(AprsIsE2E, AClockSetBackAnHourIsFollowedByAnUploadWithinOneInterval) {
    WriteSettings(server_.Port(), 5);
    StartProgram(ProgramOptions()
                     .WithFakeTime("@2026-12-22 10:09:30")
                     .WithEnvironment("FAKETIME_DONT_FAKE_MONOTONIC", "1"));
    ASSERT_TRUE(WaitForScreen("APRS-IS upload every 5 min.", 15.0)) << ScreenDump();
    // The faked clock starts again at the time written (FAKETIME_XRESET).
    const std::string clock = RigDir() + "/faketime.rc";
    std::ofstream(clock + ".tmp") << "@2026-12-22 09:14:40\n";
    std::filesystem::rename(clock + ".tmp", clock);
    ASSERT_TRUE(WaitForScreen(" 9:14:", 10.0)) << ScreenDump();  // the panel clock
    EXPECT_EQ(server_.Connections(), 0) << "an upload before the interval of 09:15";
    // 09:15 and at most two and a half minutes of spread: well within one interval.
    ASSERT_TRUE(server_.WaitForLines(2, 5 * 60.0)) << ScreenDump();
    EXPECT_TRUE(server_.Lines()[1].starts_with("N0CALL>APRS,TCPIP*:@2209")) << server_.Lines()[1];
    ASSERT_TRUE(WaitForMark("APRS-IS OK", 10.0)) << ScreenDump();
}

}  // namespace
}  // namespace vtl::e2e
