// The ways start-up gives up: each message stays readable after the end, with its status.
#include <chrono>

#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

// Looks at a capture already taken and does not wait, so call it once the awaited text must be
// there. Rows are searched one by one: a text that wraps onto the next row is not found.
bool ScreenHas(const std::vector<std::string>& screen, const std::string& text) {
    for (const std::string& line : screen) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST_F(E2E, NoDataFromTheStationEndsAfterTwentySeconds) {
    // Ten times the pace: the program's twenty seconds pass in two.
    auto started = std::chrono::steady_clock::now();
    StartProgram(ProgramOptions().IdleStation().IdleTnc().WithFakeTime("@2026-12-22 10:00:00 x10"));
    ASSERT_TRUE(WaitForScreen("Looking for U-2000 port..."));
    // At ten times the pace this one second is about ten of the program's, half of its twenty, so
    // the message must still be absent.
    EXPECT_FALSE(WaitForScreen("No data at COM2", 1.0));  // not at once
    ASSERT_EQ(ExitStatus(10.0), 2) << ScreenDump();
    EXPECT_TRUE(ScreenHas(Screen(), "No data at COM2")) << ScreenDump();
    // Measured on the test's own clock, which the program's fake time does not touch. At the
    // normal pace the twenty seconds alone would break this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(E2E, StationFoundOnComOneWhenTheTncIsOnComTwo) {
    std::vector<std::string> config = DefaultConfig();
    // With the TNC on COM2 the station is looked for on the other port, so the message below names
    // COM1 where the case above has COM2.
    config[0] = "TNC=COM2";
    StartProgram(ProgramOptions().WithConfig(config).IdleStation().IdleTnc().WithFakeTime(
        "@2026-12-22 10:00:00 x10"));
    ASSERT_EQ(ExitStatus(10.0), 2) << ScreenDump();
    EXPECT_TRUE(ScreenHas(Screen(), "No data at COM1")) << ScreenDump();
}

TEST_F(E2E, KeyWhileLookingForTheStationEndsAtOnce) {
    // No fake time here: the search would last twenty real seconds, so an end within the five
    // allowed below comes from the key.
    StartProgram(ProgramOptions().IdleStation().IdleTnc());
    ASSERT_TRUE(WaitForScreen("Looking for U-2000 port..."));
    Keys("x");
    // Status 4 tells an end by key from the 2 of a search that ran out.
    ASSERT_EQ(ExitStatus(5.0), 4) << ScreenDump();
    EXPECT_FALSE(ScreenHas(Screen(), "No data at"));
}

TEST_F(E2E, StationInTheWrongModeShowsBothLinesAfterTheEnd) {
    // This station does send, only in another mode, so the end is status 3 and not the 2 of a
    // silent port.
    StartProgram(ProgramOptions().StationSim({"--mode", "other"}));
    ASSERT_EQ(ExitStatus(20.0), 3) << ScreenDump();
    std::vector<std::string> screen = Screen();
    EXPECT_TRUE(ScreenHas(screen, "The Ultimeter seems to be in the wrong output mode..."))
        << ScreenDump();
    EXPECT_TRUE(ScreenHas(screen, "Set it to Complete Record Mode (CLEAR+RAIN) and try again."));
    EXPECT_FALSE(ScreenHas(screen, "Press ALT+q to quit")) << "the framed screen is gone";
}

TEST_F(E2E, InvalidConfigurationShowsWhatWasRead) {
    std::vector<std::string> config = DefaultConfig();
    config[0] = "TNC=COM3";
    StartProgram(ProgramOptions().WithConfig(config).IdleStation().IdleTnc());
    ASSERT_EQ(ExitStatus(), 1) << ScreenDump();
    std::vector<std::string> screen = Screen();
    for (const char* line : {"There seems to be an invalid parameter in the Q7WX.CFG file.",
                             "Line 1: \"TNC=COM3\" is not COM1 or COM2.",
                             "Edit or Delete Q7WX.CFG and re-run Ventrolo.", "Values read are:",
                             " Comm Port = COM3", " Baud rate = 9600", "LOG filename = WX.LOG",
                             "(The LOG filename must have an extension of .LOG)"})
        EXPECT_TRUE(ScreenHas(screen, line)) << line << "\n" << ScreenDump();
    EXPECT_FALSE(ScreenHas(screen, "Looking for U-2000 port...")) << "nothing is started";
}

// Line 8 deleted by hand: every later line moves up one, and the format line lands where the
// call sign belongs. The file is refused with the line's number before anything goes on the air.
TEST_F(E2E, ADeletedConfigurationLineIsRefusedWithItsNumber) {
    std::vector<std::string> config = DefaultConfig();
    // Set before the erase, while index 8 is still the control code; afterwards that index holds
    // the call sign.
    config[8] = "X9";
    config.push_back("APRSFORMAT=STANDARD");
    config.erase(config.begin() + 7);
    StartProgram(ProgramOptions().WithConfig(config).IdleStation().IdleTnc());
    ASSERT_EQ(ExitStatus(), 1) << ScreenDump();
    const std::vector<std::string> screen = Screen();
    for (const char* line :
         {"Line 10 must hold the call sign (no key), not \"APRSFORMAT=STANDARD\"",
          "(A line deleted or added, or an unquoted comma, moves every line after it.)",
          "Edit or Delete Q7WX.CFG and re-run Ventrolo."})
        EXPECT_TRUE(ScreenHas(screen, line)) << line << "\n" << ScreenDump();
    EXPECT_FALSE(ScreenHas(screen, "Looking for U-2000 port...")) << "nothing is started";
}

}  // namespace
}  // namespace vtl::e2e
