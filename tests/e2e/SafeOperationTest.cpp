// What the program sends while a station is connected, a packet with a URL, Esc in a dialog and
// a prompt left open while the station keeps sending: the real binary on the simulators.
#include <set>

#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

constexpr int TextTopRow = 15, TextBottomRow = 22;

TEST_F(E2E, ABeaconAskedForDuringASessionGoesOutOnceAfterIt) {
    StartProgram(ProgramOptions().TncSim(ScriptOnce(RigDir() + "/session.txt",
                                                    "#delay 6\n#connect W9XYZ\n#delay 12\n"
                                                    "#type //VER\n#delay 8\n#disconnect\n")));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 15.0));
    ASSERT_TRUE(WaitForScreen("CONNECTED to W9XYZ", 30.0)) << ScreenDump();
    Alt('t');
    ASSERT_TRUE(WaitForScreen("TX HELD", 10.0)) << ScreenDump();
    // The session goes on in converse mode: the node's answer reaches the station.
    ASSERT_TRUE(WaitForTncLog("TX N0CALL>W9XYZ:Ver Q75.5", 30.0)) << TncLog();
    ASSERT_TRUE(WaitForScreen("DISCONNECTED", 30.0)) << ScreenDump();
    ASSERT_TRUE(WaitForTncLog("_VnQ7", 15.0)) << TncLog();
    EXPECT_TRUE(WaitForScreen([](const std::vector<std::string>& screen) {
        return screen.size() > 23 && screen[23].find("TX HELD") == std::string::npos;
    }, "the held mark gone", 10.0)) << ScreenDump();
    const std::string log = TncLog();
    EXPECT_EQ(CountOf(log, "TX N0CALL>CQ:/"), 1) << log;            // once, on the air
    EXPECT_EQ(log.find("TX N0CALL>W9XYZ:/"), std::string::npos) << log;  // not to the station
    EXPECT_EQ(log.find("?EH"), std::string::npos) << log;
    // "K" only after the session: nothing switched the TNC's modes while W9XYZ was there.
    EXPECT_LT(log.find("TX N0CALL>W9XYZ:Ver"), log.find(" K\n")) << log;
}

TEST_F(E2E, APacketWithAUrlIsCountedAndShown) {
    StartProgram(ProgramOptions()
                     .WithArguments({"/NC"})
                     .TncSim(ScriptOnce(RigDir() + "/url.txt",
                                        "#delay 5\nW4URL>APRS:>see http://wxsite.org\n")));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 15.0));
    ASSERT_TRUE(WaitForScreen("W4URL>APRS:>see http://wxsite.org", 30.0)) << ScreenDump();
    Alt('r');
    ASSERT_TRUE(WaitForScreen("Stations heard.", 10.0)) << ScreenDump();
    EXPECT_TRUE(WaitForScreen("W4URL*", 5.0)) << ScreenDump();
    Key("Escape");
    // No report went to the TNC in command mode.
    EXPECT_EQ(TncLog().find("Current"), std::string::npos) << TncLog();
    EXPECT_EQ(TncLog().find("?EH"), std::string::npos) << TncLog();
}

TEST_F(E2E, EscInTheBeaconDialogLeavesTheBeaconAndItsText) {
    std::vector<std::string> config = {
        "TNC=COM1", "BAUDRATE=9600", "LATITUDE=4512.34N", "LONGITUDE=09345.67W",
        "TempCORRECTION= 0", "KPH=N", "LOGFILE NAME=WX.LOG", "Hilltop", "", "N0CALL"};
    StartProgram(ProgramOptions().WithConfig(config));
    ASSERT_TRUE(WaitForStartup());
    EXPECT_EQ(Text(24, 1, 17), "  BEACON OFF     ") << ScreenDump();
    Alt('b');
    ASSERT_TRUE(WaitForScreen("Enter BEACON interval:", 10.0)) << ScreenDump();
    Key("Escape");
    ASSERT_TRUE(WaitForScreen([](const std::vector<std::string>& screen) {
        return screen.size() > 9 && screen[6].find("Enter BEACON interval") == std::string::npos;
    }, "the dialog closed", 10.0)) << ScreenDump();
    Key("Escape");
    EXPECT_EQ(Text(24, 1, 17), "  BEACON OFF     ") << ScreenDump();
    Alt('t');
    ASSERT_TRUE(WaitForTncLog("_VnQ7", 15.0)) << TncLog();
    EXPECT_NE(TncLog().find("_VnQ7 Hilltop"), std::string::npos) << TncLog();
}

// The greeting prompt open across an update and a minute of the program's clock.
TEST_F(E2E, TheGreetingPromptStaysOpenWhileTheProgramWorks) {
    StartProgram(ProgramOptions().WithFakeTime("@2026-12-22 10:04:20"));
    ASSERT_TRUE(WaitForStartup());
    SetClockPace(10);
    Alt('g');
    ASSERT_TRUE(WaitForScreen("Message:? ", 10.0)) << ScreenDump();
    Keys("Hello");
    // However long the start took, an update comes within 30 s at this pace: a line whose time
    // the text region did not show before.
    auto updateTimes = [](const std::vector<std::string>& screen) {
        std::set<std::string> times;
        for (int row = TextTopRow; row <= TextBottomRow; ++row) {
            const std::string time = Columns(screen[row - 1], 71, 8);
            if (time.size() == 8 && time[2] == ':' && time[5] == ':') times.insert(time);
        }
        return times;
    };
    const std::set<std::string> before = updateTimes(Screen());
    ASSERT_TRUE(WaitForScreen([&](const std::vector<std::string>& screen) {
        for (const std::string& time : updateTimes(screen))
            if (!before.contains(time)) return true;
        return false;
    }, "a new update line", 45.0)) << ScreenDump();
    const std::string minute = Text(14, 71, 5);  // the panel clock's hours and minutes
    ASSERT_TRUE(WaitForScreen([&](const std::vector<std::string>& screen) {
        return Columns(screen[13], 71, 5) != minute;
    }, "the clock past " + minute, 30.0)) << ScreenDump();
    Keys(" there");
    ASSERT_TRUE(WaitForScreen("Message:? Hello there", 10.0)) << ScreenDump();
    Key("Enter");
    ASSERT_TRUE(WaitForScreen("Correct Y/N ? ", 10.0)) << ScreenDump();
    Keys("y");
    Key("Enter");
    EXPECT_EQ(StationFile("WX.ERR"), "");  // no overflow (69), no resynchronisation
    EXPECT_GT(StationFile("WX.LOG").size(), 0u);
    // Nothing typed into the prompt went to the TNC.
    EXPECT_EQ(TncLog().find("Hello"), std::string::npos) << TncLog();
}

}  // namespace
}  // namespace vtl::e2e
