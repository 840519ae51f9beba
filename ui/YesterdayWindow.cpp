/*
 * Prints the stored extremes of yesterday into a frame that is already on the screen, converting
 * each value to the screen's units as it is printed. Nothing is stored back, so the records keep
 * their own units. Control then rests in the wait, and RecordWindow, which draws the frame
 * beforehand, restores the text window, screen and panel afterwards.
 */
#include "program/Program.h"
#include "program/ScreenUnits.h"
#include "program/Waits.h"
#include "screen/ScreenLayout.h"
#include "ui/PopupWindows.h"
#include "util/Numbers.h"

namespace vtl {

namespace {

// Raw tenths of km/h to mph, not cut down: these windows show the station's own figure.
constexpr float MphPerRawTenth = 0.06214f;

}  // namespace

void ShowYesterdayWindow(Program& program) {
    Screen& screen = program.screen;
    const YesterdayExtremesData& y = program.YesterdayExtremes;
    const bool metric = ScreenIsMetric(program);
    screen.SetTextWindow();
    screen.SetColors(BarColors);
    screen.PrintAt(4, 20, "Yesterday:");
    screen.PrintAt(5, 25, FormatPicture("Hi Temp    ###.# at     ",
                                        ScreenTemperature(program, y.HighTemp)) +
                              y.HighTempTime);
    screen.PrintAt(6, 25, FormatPicture("Lo Temp    ###.# at     ",
                                        ScreenTemperature(program, y.LowTemp)) +
                              y.LowTempTime);
    // The raw wind is in tenths of km/h: 250 shows as 25.0 in metric and as 250 x 0.06214 = 15.5
    // mph otherwise.
    screen.PrintAt(7, 25,
                   "Hi Wind " + y.HighWindDirection +
                       FormatPicture(std::string("###.# ") + SpeedName(program) + " at ",
                                     metric ? y.HighWindRaw / 10 : y.HighWindRaw * MphPerRawTenth) +
                       y.HighWindTime);
    screen.PrintAt(8, 25, FormatPicture(std::string(metric ? "Rain        ###.# " : "Rain        ##.## ") +
                                            RainName(program),
                                        ScreenRain(program, y.Rain)));
    // The current barometer decides whether the pressure rows appear at all, even for yesterday's
    // high and low. With 10 or less, rows 10 and 11 are left as the frame drew them.
    if (program.CurrentWeather.Barometer > 10) {
        const char* barometer = metric ? "####.# " : "##.## ";
        screen.PrintAt(10, 22,
                       FormatPicture(metric ? "Current 3-hr pressure change is +##.#"
                                            : "Current 3-hr pressure change is +#.##",
                                     ScreenPressure(program, program.CurrentWeather.PressureChange3h)));
        screen.PrintAt(11, 22, FormatPicture(std::string("Hi  ") + barometer,
                                             ScreenPressure(program, y.HighBarometer)) +
                                   y.HighBarometerTime);
        // Shares row 11 with the high, which starts at column 22.
        screen.PrintAt(11, 44, FormatPicture(std::string("Lo  ") + barometer,
                                             ScreenPressure(program, y.LowBarometer)) +
                                   y.LowBarometerTime);
    }
    WaitKeyOrWork(program, program.keyText);
}

}  // namespace vtl
