/*
 * Writes yesterday's extremes at fixed positions into the frame that RecordWindow has drawn, then
 * waits for a key or for work. The rows fit the bottom row 11 which CommandYesterday passes, so a
 * further row needs a larger frame there.
 */
#include "program/Program.h"
#include "program/Waits.h"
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
    screen.SetTextWindow();
    screen.SetColors(0, 7);
    screen.PrintAt(4, 20, "Yesterday:");
    screen.PrintAt(5, 25, FormatPicture("Hi Temp    ###.# at     ", y.HighTemp) + y.HighTempTime);
    screen.PrintAt(6, 25, FormatPicture("Lo Temp    ###.# at     ", y.LowTemp) + y.LowTempTime);
    screen.PrintAt(7, 25,
                   "Hi Wind " + y.HighWindDirection +
                       FormatPicture("###.# MPH at ", y.HighWindRaw * MphPerRawTenth) +
                       y.HighWindTime);
    screen.PrintAt(8, 25, FormatPicture("Rain        ##.## in.", y.Rain / 100));
    // The present reading decides about the whole pressure block, yesterday's high and low
    // included.
    if (program.CurrentWeather.Barometer > 10) {
        screen.PrintAt(10, 22,
                       FormatPicture("Current 3-hr pressure change is +#.##",
                                     program.CurrentWeather.PressureChange3h));
        // High and low share the row: the high's label and figure take columns 22 to 31, which
        // leaves 12 for its time before column 44.
        screen.PrintAt(11, 22, FormatPicture("Hi  ##.## ", y.HighBarometer) + y.HighBarometerTime);
        screen.PrintAt(11, 44, FormatPicture("Lo  ##.## ", y.LowBarometer) + y.LowBarometerTime);
    }
    WaitKeyOrWork(program, program.keyText);
}

}  // namespace vtl
