// The framed screen after a normal start, and the normal way out with Alt+Q.
#include <filesystem>
#include <regex>

#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

std::string Trimmed(const std::string& text) {
    // Captured rows are padded with spaces to the full width, so they are cut back before an exact
    // comparison. A row of spaces alone gives an empty string.
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

TEST_F(E2E, StartupScreenIsFramedAndTheClockRuns) {
    StartProgram(ProgramOptions().WithFakeTime("@2026-12-22 15:07:40").WithTimeZone("UTC"));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 15.0));

    EXPECT_EQ(Text(13, 11, 10), "WIND (MPH)") << ScreenDump();
    EXPECT_EQ(Text(13, 24, 10), "TEMP/CHILL");
    EXPECT_EQ(Text(13, 63, 5), "DEWPT");
    EXPECT_EQ(Text(24, 1, 9), "  BEACON ");
    EXPECT_EQ(Text(24, 68, 10), "WxNODE  ON");
    EXPECT_EQ(Text(25, 1, 20), "Ventrolo Q7 ver 5.5 ");
    // The prompt ends flush with the right edge: 19 characters from column 62 reach column 80.
    EXPECT_EQ(Text(25, 62, 19), "Press ALT+q to quit");

    // The clock shows the faked afternoon in its ten cells, and keeps going.
    const std::regex clock(R"( 3:0[78]:\d\dpm)");
    // The screen vector counts rows from 0 and Columns counts from 1, so index 13 is row 14. The
    // pattern takes minute 08 as well as 07, because a start at 15:07:40 passes 15:08:00 after 20
    // seconds.
    auto clockText = [](const std::vector<std::string>& screen) {
        return Columns(screen[13], 71, 10);
    };
    ASSERT_TRUE(WaitForScreen(
        [&](const std::vector<std::string>& screen) {
            return std::regex_match(clockText(screen), clock);
        },
        "the faked time at row 14, columns 71-80", 3.0));
    const std::string first = clockText(Screen());
    EXPECT_TRUE(WaitForScreen(
        [&](const std::vector<std::string>& screen) {
            // The new text must still have the form of a time, so a blank or half-drawn field does
            // not pass as a tick.
            return clockText(screen) != first && std::regex_match(clockText(screen), clock);
        },
        "the clock moving on from [" + first + "]", 5.0));
}

TEST_F(E2E, AltQAndYEndWithTheBannerOnTheRestoredScreen) {
    StartProgram();
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 15.0));

    Alt('q');
    ASSERT_TRUE(WaitForScreen("Press Y to Confirm"));
    EXPECT_EQ(Text(7, 34, 12), "EXIT to DOS?");
    EXPECT_EQ(Text(8, 31, 18), "Press Y to Confirm");
    Keys("y");
    ASSERT_EQ(ExitStatus(), 0) << ScreenDump();

    std::vector<std::string> screen = Screen();
    bool banner = false;
    // The banner is matched over two neighbouring rows, so each step needs a row after it. Adding
    // 1 on the left keeps the test right for an empty screen, where size() - 1 would wrap.
    for (std::size_t row = 0; row + 1 < screen.size(); ++row) {
        if (Trimmed(screen[row]) == "Ventrolo" && screen[row + 1].starts_with("Ver Q75.5 "))
            banner = true;
        EXPECT_EQ(screen[row].find("Press ALT+q to quit"), std::string::npos) << ScreenDump();
    }
    EXPECT_TRUE(banner) << ScreenDump();
    // The day's tables were saved on the way out.
    EXPECT_TRUE(std::filesystem::exists(StationDir() + "/TBEACON.VTL"));
}

}  // namespace
}  // namespace vtl::e2e
