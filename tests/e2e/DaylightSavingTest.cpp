// Both daylight-saving changes of a real time zone, on a faked clock at 120 times the pace:
// the five-minute updates go on across them, neither held back an hour nor bunched.
#include <regex>

#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

// Times of day of the update lines in rows 15-22, top to bottom.
std::vector<std::string> UpdateTimes(const std::vector<std::string>& screen) {
    static const std::regex time(R"(\d\d:\d\d:\d\d)");
    std::vector<std::string> times;
    for (int row = 15; row <= 22; ++row) {
        std::string text = Columns(screen[row - 1], 71, 8);
        if (std::regex_match(text, time)) times.push_back(text);
    }
    return times;
}

// At 120 times the pace a record every 0.05 s is one every six of the program's seconds.
std::vector<std::string> QuickStation() { return {"--fast", "--interval", "0.05"}; }

bool HasTimeStarting(const std::vector<std::string>& screen, const std::string& prefix) {
    for (const std::string& time : UpdateTimes(screen))
        if (time.starts_with(prefix)) return true;
    return false;
}

TEST_F(E2E, AutumnChangeDoesNotHoldUpdatesBackAnHour) {
    StartProgram(ProgramOptions()
                     .StationSim(QuickStation())
                     .WithTimeZone("America/New_York")
                     .WithFakeTime("@2026-11-01 01:20:00"));
    // The start-up at the normal pace, so that its station search holds on a busy machine.
    ASSERT_TRUE(WaitForStartup());
    SetClockPace(120);
    // 01:55 EDT, then the clocks go back to 01:00 EST.
    ASSERT_TRUE(WaitForScreen([](const auto& s) { return HasTimeStarting(s, "01:55:"); },
                              "the 01:55 update", 30.0)) << ScreenDump();
    // Five minutes on (2.5 s here) the next update comes at about 01:00 EST, and then 01:05;
    // counted by the time of day alone it would wait until 02:00 EST.
    ASSERT_TRUE(WaitForScreen(
        [](const auto& s) {
            std::vector<std::string> times = UpdateTimes(s);
            return !times.empty() && times.back().starts_with("01:05:");
        },
        "an update at 01:05 EST", 15.0)) << ScreenDump();
}

TEST_F(E2E, SpringChangeRunsTheDueUpdateOnce) {
    StartProgram(ProgramOptions()
                     .StationSim(QuickStation())
                     .WithTimeZone("America/New_York")
                     .WithFakeTime("@2026-03-08 01:35:00"));
    // The start-up at the normal pace, so that its station search holds on a busy machine.
    ASSERT_TRUE(WaitForStartup());
    SetClockPace(120);
    // 01:55 EST, then 02:00 EST is 03:00 EDT: one update there, the next at 03:05.
    ASSERT_TRUE(WaitForScreen(
        [](const auto& s) {
            std::vector<std::string> times = UpdateTimes(s);
            return !times.empty() && times.back().starts_with("03:05:");
        },
        "an update at 03:05 EDT", 30.0)) << ScreenDump();
    int atThree = 0;
    for (const std::string& time : UpdateTimes(Screen())) atThree += time.starts_with("03:00:");
    EXPECT_EQ(atThree, 1) << ScreenDump();
}

}  // namespace
}  // namespace vtl::e2e
