// The own beacon through the simulated TNC: on the schedule set by /AB3, and at once on Alt+T.
#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

TEST_F(E2E, ScheduledBeaconGoesOutAtTheThirdUpdate) {
    // The start-up at the normal pace, then sixty times it: the updates of 10:05, 10:10 and
    // 10:15 come within 20 seconds.
    StartProgram(ProgramOptions().WithArguments({"/AB3"}).WithFakeTime("@2026-12-22 10:00:10"));
    ASSERT_TRUE(WaitForStartup());
    SetClockPace(60);
    EXPECT_EQ(Text(24, 1, 17), "  BEACON  15 min.") << ScreenDump();
    ASSERT_TRUE(WaitForScreen("10:10:0", 30.0)) << ScreenDump();
    EXPECT_EQ(CountOf(TncLog(), "TX "), 0) << TncLog();
    ASSERT_TRUE(WaitForTncLog("TX ", 30.0)) << ScreenDump();
    EXPECT_TRUE(WaitForScreen("10:15:0", 5.0)) << ScreenDump();
    // The packet went out in converse mode, entered with "K".
    const std::string log = TncLog();
    EXPECT_LT(log.find(" K\n"), log.find("TX ")) << log;
}

TEST_F(E2E, AltTSendsABeaconAtOnce) {
    StartProgram();
    ASSERT_TRUE(WaitForStartup());
    EXPECT_EQ(CountOf(TncLog(), "TX "), 0);
    Alt('t');
    ASSERT_TRUE(WaitForTncLog("TX ", 10.0)) << TncLog();
    EXPECT_NE(TncLog().find("N0CALL"), std::string::npos) << TncLog();
}

}  // namespace
}  // namespace vtl::e2e
