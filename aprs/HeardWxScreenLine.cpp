/*
 * Prints one heard report as a single row within screen rows 15 to 22, field by field at fixed tab
 * stops. It starts at the weather area cursor kept in the program and stores the new position
 * there at the end, so the next print in that area carries on from it. Missing values show as
 * dots, so the columns keep their places.
 */
#include "aprs/HeardWxScreenLine.h"

#include <algorithm>

#include "program/Program.h"
#include "program/ScreenUnits.h"
#include "util/DateTimeText.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {
constexpr int AreaTop = 15;
constexpr int AreaBottom = 22;

// A value the sender did not have shows as dots in the place of the number; the others in
// the screen's units.
template <typename Convert>
std::string Shown(const std::string& picture, const std::string& text, Convert convert) {
    if (!IsMissingValue(text))
        return FormatPicture(picture, convert(ParseNumber(text)));
    // Only the number's places are replaced, so the width and a trailing "/" stay: "####.#/" has
    // six places and becomes three blanks, three dots and the slash. A picture needs at least
    // three places, since the width is unsigned.
    std::string shown = picture;
    const std::size_t first = shown.find_first_of("#.");
    const std::size_t last = shown.find_last_of("#.");
    const std::size_t width = last - first + 1;
    shown.replace(first, width, std::string(width - 3, ' ') + "...");
    return shown;
}
}  // namespace

void ShowHeardWxReport(Program& program, const std::string& call, const WxReport& report) {
    Screen& screen = program.screen;
    screen.SetTextWindow(AreaTop, AreaBottom);
    CursorPos& cursor = program.WeatherAreaCursor;
    if (cursor.row < AreaTop) cursor = {AreaTop, 1};
    screen.MoveCursor(cursor.row, std::max(cursor.column, 1));

    const bool metric = ScreenIsMetric(program);
    // The report's own figures, converted only for a metric screen.
    auto speed = [&](double mph) {
        return metric ? ScreenSpeed(program, static_cast<float>(mph)) : mph;
    };
    auto temperature = [&](double f) {
        return metric ? ScreenTemperature(program, static_cast<float>(f)) : f;
    };
    // Rain arrives in hundredths: on a screen that is not metric, 25 shows as 0.25.
    auto rain = [&](double hundredths) {
        return metric ? ScreenRain(program, static_cast<float>(hundredths)) : hundredths / 100;
    };
    screen.Print({call, Tab{11}, report.Direction, Tab{16}, Shown("###.#", report.Wind, speed),
                  Tab{24}, Shown("###.#", report.Temp, temperature)},
                 LineEnd::Join);
    if (TextTail(report.Pressure, 3) == "...")
        screen.Print({Tab{37}, metric ? "......" : "....  "}, LineEnd::Join);
    else
        screen.Print({Tab{37}, FormatPicture(metric ? "####.#" : "##.## ",
                                             ScreenPressure(program, report.PressureInHg))},
                     LineEnd::Join);

    // A humidity above 100 is taken as tenths of a percent: 455 shows as 45.5%, while 100 stays
    // 100%.
    const double humidity = ParseNumber(report.Humidity);
    if (report.Humidity.starts_with(".."))
        screen.Print({Tab{46}, "...."}, LineEnd::Join);
    else if (humidity > 100)
        screen.Print({Tab{45}, FormatPicture("###.#%", humidity / 10)}, LineEnd::Join);
    else
        screen.Print({Tab{45}, FormatPicture("###%", humidity)}, LineEnd::Join);

    screen.Print({Tab{52}, Shown(metric ? "####.#/" : "###.##/", report.RainHour, rain),
                  Shown(metric ? "###.#" : "##.##", report.Rain, rain)},
                 LineEnd::Join);

    // The prints before this one are joined into one row; this one ends it, so a report without an
    // inside temperature ("9999") still prints at least a blank.
    if (report.Inside != "9999")
        screen.Print({Tab{68}, FormatPicture("Inside: ###", temperature(ParseNumber(report.Inside)))});
    else if (program.ReceiveOnlyMode == 1)
        screen.Print({Tab{71}, TimeText(program.clock.Now())});
    else
        screen.Print({" "});

    // A row past 22 is stored as 22, so the next report starts inside the window.
    cursor = {std::min(screen.CursorRow(), AreaBottom), screen.CursorColumn()};
}

}  // namespace vtl
