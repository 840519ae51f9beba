/*
 * Redraws the weather panel around the scrolling text: the day's extremes in one bar, then the
 * indoor temperature and the row of current values. Each part is drawn under its own text window,
 * and afterwards the monitor's window, the normal colors and the cursor are put back, so that text
 * printed next continues where it was. Stored temperatures are in Fahrenheit and are converted
 * only while being drawn, so the thresholds here hold for either unit.
 */
#include "ui/Panel.h"

#include "program/Program.h"
#include "program/ScreenUnits.h"
#include "screen/ScreenLayout.h"
#include "station/Conversions.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

// Code page 437's degree sign, a single byte and so a single screen cell.
const std::string DegreeSign(1, '\xF8');

// "### °F @ 14:05" in the screen's units.
std::string ExtremeText(const Program& program, float fahrenheit, const std::string& time) {
    // Five characters keep the hours and minutes: "14:05:33" is shown as "14:05".
    return FormatPicture("### " + DegreeSign + TemperatureLetter(program) + " @ ",
                         ScreenTemperature(program, fahrenheit)) +
           TextHead(time, 5);
}

void DrawExtremesBar(Program& program) {
    Screen& screen = program.screen;
    const DailyExtremesData& today = program.DailyExtremes;
    screen.PrintAt(ExtremesRow, HighTempColumn, ExtremeText(program, today.HighTemp, today.HighTempTime));
    screen.PrintAt(ExtremesRow, LowTempColumn, ExtremeText(program, today.LowTemp, today.LowTempTime));
    // A low chill of 50 °F or more is not drawn; the cells then keep what they held.
    if (today.LowChill < 50)
        screen.PrintAt(ExtremesRow, LowChillColumn, ExtremeText(program, today.LowChill, today.LowChillTime));
    // The station's own tenths of km/h, or its mph cut downward.
    std::string wind = ScreenIsMetric(program)
        ? FormatPicture("### KPH", today.HighWindRaw / 10.0f)
        : FormatPicture("### MPH", SpeedMph(today.HighWindRaw));
    // The direction goes straight in front of the speed picture, whose leading blanks separate the
    // two.
    screen.PrintAt(ExtremesRow, HighWindColumn,
                   today.HighWindDirection + wind + " @ " + TextHead(today.HighWindTime, 5));
}

void DrawIndoorTemp(Program& program) {
    // The reading comes in tenths of a degree Fahrenheit: 725 is 72.5.
    float indoor = ValueOrZero(program.stationReading.indoorTempTenthsF) / 10.0f;
    program.screen.MoveCursor(HeaderRow, IndoorTempColumn);
    program.screen.Print({FormatPicture(std::string("##.# ") + TemperatureLetter(program),
                                        ScreenTemperature(program, indoor))});
}

// Whole degrees Celsius of a temperature rounded to whole degrees Fahrenheit first.
std::string CelsiusText(float fahrenheit) {
    // Rounding first can change the result: 70.6 becomes 71, which is 21.7 °C and shows as 22,
    // while 70.6 converted directly is 21.4.
    return FormatPicture(" ##c", FtoC(static_cast<int>(RoundToInteger(fahrenheit))));
}

void DrawCurrentValues(Program& program) {
    Screen& screen = program.screen;
    const CurrentWeatherData& now = program.CurrentWeather;
    const bool metric = ScreenIsMetric(program);

    screen.PrintAt(ValuesRow, WindColumn, now.WindDirectionPoint + "  " +
                               FormatPicture("###.#", ScreenSpeed(program, now.WindSpeed)));
    screen.MoveCursor(ValuesRow, TempColumn);
    screen.PutText(metric ? CelsiusText(now.OutdoorTemp) : FormatPicture("###.#", now.OutdoorTemp));
    // Chill is shown only below 51 °F with wind above 4. Otherwise five blanks wipe out an earlier
    // one, enough for "/###c" as its sixth character is already a blank.
    if (now.OutdoorTemp < 51 && now.WindSpeed > 4)
        screen.PutText(metric ? FormatPicture("/###c ", FtoC(now.WindChill))
                              : FormatPicture("/### ", now.WindChill));
    else
        screen.PutText(Blanks(5));

    // Millibars as the station sends them, not back from the rounded inches.
    screen.PrintAt(ValuesRow, BaromColumn, metric ? FormatPicture("####.#", now.Barometer > 0
                                                                ? now.BarometerTenthsMb / 10.0f
                                                                : 0.0f)
                                  : FormatPicture("##.##", now.Barometer));
    if (now.Humidity > 0) screen.PrintAt(ValuesRow, HumidColumn, FormatPicture("###.#%", now.Humidity));
    screen.PrintAt(ValuesRow, RainColumn, FormatPicture(metric ? "###.#" : "##.##",
                                         ScreenRain(program, now.RainToday)));
    // A dew point needs a humidity above 0 and below 101; with any other value the row is ended
    // without one.
    if (now.Humidity > 0 && now.Humidity < 101) {
        screen.MoveCursor(ValuesRow, DewPointColumn);
        screen.Print({metric ? CelsiusText(now.DewPoint) : FormatPicture("##.#", now.DewPoint)});
    } else {
        screen.EndLine();
    }
}

}  // namespace

void DrawPanel(Program& program) {
    // Receive-only mode has no panel, so the window, colors and cursor stay untouched.
    if (program.ReceiveOnlyMode == 1) return;
    Screen& screen = program.screen;
    // Read before the first window change and restored as the very last step, since the drawing in
    // between moves the cursor all over the panel.
    int row = screen.CursorRow();
    int column = screen.CursorColumn();

    screen.SetTextWindow(TextBottom, TitleRow);
    screen.SetColors(BarColors);
    DrawExtremesBar(program);

    // The window has to change before these rows are drawn, as they lie outside the title bar's
    // area.
    screen.SetTextWindow(MonitorBottom, TextTop);
    DrawIndoorTemp(program);
    DrawCurrentValues(program);

    screen.SetColors(NormalColors);
    screen.SetTextWindow(MonitorTop, StatusRow);
    screen.MoveCursor(row, column);
}

}  // namespace vtl
