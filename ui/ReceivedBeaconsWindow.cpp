#include "program/Program.h"
#include "program/ScreenUnits.h"
#include "program/Waits.h"
#include "screen/ScreenLayout.h"
#include "ui/PopupWindows.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

// Report times are day, hour and minute; the day is left out.
std::string HourMinute(const std::string& reportTime) { return TextTail(reportTime, 4); }

void ShowHeardLines(Program& program) {
    Screen& screen = program.screen;
    screen.ClearWindow();
    screen.Print({"DT/TIME  CALL      WIND      TEMP     BAROM   RAIN    HUMIDITY"});
    for (int i = 1; i <= HeardWxSize; ++i) screen.Print({program.HeardWeather.HeardWxLines[i]});
}

// The table keeps whole degrees F and whole mph.
void ShowHighsAndLows(Program& program) {
    Screen& screen = program.screen;
    const bool metric = ScreenIsMetric(program);
    auto temperature = [&](int f) { return metric ? FtoC(f) : f; };
    auto speed = [&](int mph) {
        return metric ? static_cast<int>(RoundToInteger(ScreenSpeed(program, static_cast<float>(mph))))
                      : mph;
    };
    screen.ClearWindow();
    screen.Print({"TODAY'S HIGHS and LOWS:"});
    screen.Print({"CALL      -------- TEMPS ----------         -- WIND --"});
    for (int i = 1; i <= HeardWxSize; ++i) {
        const HeardWxExtremesEntry& entry = program.HeardWeather.HeardWxExtremes[i];
        if (entry.Call.empty()) continue;
        screen.Print({entry.Call, Tab{11}, FormatPicture("###", temperature(entry.LowTemp)), Tab{16},
                      HourMinute(entry.LowTime), Tab{25},
                      FormatPicture("###", temperature(entry.HighTemp)), Tab{30},
                      HourMinute(entry.HighTime), Tab{44}, FormatPicture("###", speed(entry.MaxWind)),
                      Tab{49}, HourMinute(entry.MaxWindTime)});
    }
}

}  // namespace

// Two pages; an early end of the first wait goes on to the second, as a key would.
void ReceivedBeaconsWindow(Program& program) {
    program.screen.SetColors(NormalColors);
    ShowHeardLines(program);
    WaitKeyOrWork(program, program.keyText);
    ShowHighsAndLows(program);
    WaitKeyOrWork(program, program.keyText);
}

}  // namespace vtl
