// The picture of the main screen in the README is the demo's screen: what changes from run to
// run (the weather's figures, wind directions, the clock, how far the TNC's traffic got) is set
// aside, and everything else must match row for row.
#include <filesystem>
#include <regex>
#include <sstream>

#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

const char* const ScreenMarker = "<!-- main-screen:";
const char* const PictureTime = "@2026-03-14 15:04:50";

// The 25 rows of the README's picture: the fenced block after the marker line.
std::vector<std::string> ReadmeScreen() {
    std::istringstream readme(ReadFile(std::string(VENTROLO_SOURCE_DIR) + "/README.md"));
    std::vector<std::string> rows;
    bool marked = false, inside = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with(ScreenMarker)) marked = true;
        else if (marked && !inside && line.starts_with("```")) inside = true;
        else if (inside && line.starts_with("```")) break;
        else if (inside) rows.push_back(line);
    }
    return rows;
}

// Figures become "9", compass points "D", the clock's am/pm "am", runs of blanks or of bar
// cells one each, and a blank beside a bar none: what is left is the layout, the labels and the
// fixed texts.
std::string Shape(const std::string& row) {
    static const std::regex figures(R"([0-9][0-9.:]*)");
    static const std::regex compass(
        R"((^|[^A-Za-z])(NNE|ENE|ESE|SSE|SSW|WSW|WNW|NNW|NE|SE|SW|NW|N|E|S|W)(?=[^A-Za-z]|$))");
    static const std::regex meridiem(R"(9(am|pm))");
    static const std::regex blanks(" +");
    static const std::regex bars("(\xE2\x96\x88)+");
    static const std::regex edges(" ?\xE2\x96\x88 ?");
    std::string shape = std::regex_replace(row, figures, "9");
    shape = std::regex_replace(shape, compass, "$1D");
    shape = std::regex_replace(shape, meridiem, "9am");
    shape = std::regex_replace(shape, bars, "\xE2\x96\x88");
    shape = std::regex_replace(shape, blanks, " ");
    shape = std::regex_replace(shape, edges, "\xE2\x96\x88");
    while (!shape.empty() && shape.back() == ' ') shape.pop_back();
    return shape;
}

bool HasText(const std::string& row) { return row.find_first_not_of(' ') != std::string::npos; }

std::size_t Characters(const std::string& row) {
    std::size_t count = 0;
    for (unsigned char c : row) count += (c & 0xC0) != 0x80;
    return count;
}

TEST_F(E2E, ReadmeShowsTheDemosMainScreen) {
    const std::vector<std::string> picture = ReadmeScreen();
    ASSERT_EQ(picture.size(), 25u) << "the README's picture of the main screen is not 25 rows";
    for (const std::string& row : picture) EXPECT_LE(Characters(row), 80u) << row;

    // The simulated weather follows the time of day: the picture's day and hour, on the demo's
    // own simulators, which run on the same faked clock.
    StartProgram(ProgramOptions()
                     .WithoutPorts()
                     .WithoutConfig()
                     .WithFakeTime(PictureTime)
                     .WithArguments({"--demo", "--dir", StationDir()}));
    // The picture was taken once the first update line and a heard report were up.
    ASSERT_TRUE(WaitForScreen(
        [](const std::vector<std::string>& screen) {
            return screen[24].find("Press ALT+q to quit") != std::string::npos &&
                   HasText(screen[0]) && HasText(screen[14]) && HasText(screen[15]);
        },
        "the demo's main screen with an update line and a heard report", 60.0));
    const std::vector<std::string> screen = Screen();

    std::string fresh;  // for refreshing the README when the screen changes on purpose
    for (const std::string& row : screen)
        fresh += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
    // The panel, the update line and the status rows, figure for figure in shape.
    for (int row : {13, 14, 15, 23, 24, 25}) {
        EXPECT_EQ(Shape(screen[row - 1]), Shape(picture[row - 1]))
            << "row " << row << " of the README's picture; the demo shows:\n" << fresh;
    }
    // The monitor window holds TNC text in both, from the head of its first line: a line that
    // wraps on a window with room below goes on in the next row instead of scrolling its head
    // away. (The TNC's "cmd:" prompt may stand before it.)
    static const std::regex lineHead(R"(^(cmd:)?[A-Z0-9]+(-[0-9]+)?>)");
    EXPECT_TRUE(std::regex_search(screen[0], lineHead)) << "the demo shows:\n" << fresh;
    EXPECT_TRUE(std::regex_search(picture[0], lineHead)) << "the README's row 1: " << picture[0];

    Alt('q');
    ASSERT_TRUE(WaitForScreen("Press Y to Confirm"));
    Keys("y");
    EXPECT_EQ(ExitStatus(), 0) << ScreenDump();
}

}  // namespace
}  // namespace vtl::e2e
