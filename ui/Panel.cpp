/*
 * Redraws the figures of the main panel at fixed screen positions. DrawPanel is the way in: it
 * notes the cursor, sets a text window for each area, lets the helpers draw there and then puts
 * the cursor back. The helpers read the daily extremes, the current weather and the raw station
 * record from the program and change only the screen.
 */
#include "ui/Panel.h"

#include "program/Program.h"
#include "station/Conversions.h"
#include "station/RecordDecoding.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

// 0xF8 is the degree sign in code page 437, one byte for one cell.
const std::string DegreeSign(1, '\xF8');

// "### °F @ 14:05" in the bar's units: Fahrenheit with miles per hour, else Celsius.
std::string ExtremeText(const Program& program, float fahrenheit, const std::string& time) {
    std::string value = program.config.ShowsMph()
        ? FormatPicture("### " + DegreeSign + "F @ ", fahrenheit)
        : FormatPicture("### " + DegreeSign + "C @ ", Celsius(fahrenheit));
    return value + TextHead(time, 5);
}

// The units here follow config.ShowsMph(), while row 14 follows ShowFahrenheit, so the two rows
// can differ.
void DrawExtremesBar(Program& program) {
    Screen& screen = program.screen;
    const DailyExtremesData& today = program.DailyExtremes;
    screen.PrintAt(23, 2, ExtremeText(program, today.HighTemp, today.HighTempTime));
    screen.PrintAt(23, 20, ExtremeText(program, today.LowTemp, today.LowTempTime));
    if (today.LowChill < 50)
        screen.PrintAt(23, 40, ExtremeText(program, today.LowChill, today.LowChillTime));
    // The raw wind is in tenths of km/h: 250 gives 25 KPH.
    std::string wind = program.config.ShowsMph()
        ? FormatPicture("### MPH", SpeedMph(today.HighWindRaw))
        : FormatPicture("### KPH", today.HighWindRaw / 10.0f);
    screen.PrintAt(23, 61,
                   today.HighWindDirection + wind + " @ " + TextHead(today.HighWindTime, 5));
}

void DrawIndoorTemp(Program& program) {
    float indoor = ParseHexField(program.StationRecord, 50) / 10.0f;
    program.screen.MoveCursor(13, 74);
    program.screen.Print({FormatPicture("##.# F", indoor)});
}

// Whole degrees Celsius of a temperature rounded to whole degrees Fahrenheit first.
std::string CelsiusText(float fahrenheit) {
    // Rounding first can shift the result: 32.6 is taken as 33, which is 0.56 Celsius and not
    // 0.33.
    return FormatPicture(" ##c", FtoC(static_cast<int>(RoundToInteger(fahrenheit))));
}

void DrawCurrentValues(Program& program) {
    Screen& screen = program.screen;
    const CurrentWeatherData& now = program.CurrentWeather;
    bool fahrenheit = program.ShowFahrenheit != 0;

    screen.PrintAt(14, 11, now.WindDirectionPoint + "  " + FormatPicture("###.#", now.WindSpeed));
    screen.MoveCursor(14, 24);
    screen.PutText(fahrenheit ? FormatPicture("###.#", now.OutdoorTemp)
                              : CelsiusText(now.OutdoorTemp));
    // The chill follows the temperature at the cursor, so nothing may be printed between them.
    // When it does not apply, the five blanks cover the text of an earlier one.
    if (now.OutdoorTemp < 51 && now.WindSpeed > 4)
        screen.PutText(fahrenheit ? FormatPicture("/### ", now.WindChill)
                                  : FormatPicture("/###c ", FtoC(now.WindChill)));
    else
        screen.PutText(Blanks(5));

    screen.PrintAt(14, 37, FormatPicture("##.##", now.Barometer));
    if (now.Humidity > 0) screen.PrintAt(14, 45, FormatPicture("###.#%", now.Humidity));
    screen.PrintAt(14, 53, FormatPicture("##.##", now.RainToday / 100.0f));
    // The dew point needs a humidity above 0 and below 101; a reading of 101 is still printed
    // itself, but without a dew point.
    if (now.Humidity > 0 && now.Humidity < 101) {
        screen.MoveCursor(14, 64);
        screen.Print(
            {fahrenheit ? FormatPicture("##.#", now.DewPoint) : CelsiusText(now.DewPoint)});
    } else {
        screen.EndLine();
    }
}

}  // namespace

void DrawPanel(Program& program) {
    if (program.ReceiveOnlyMode == 1) return;
    Screen& screen = program.screen;
    int row = screen.CursorRow();
    int column = screen.CursorColumn();

    screen.SetTextWindow(22, 25);
    screen.SetColors(0, 7);
    DrawExtremesBar(program);

    screen.SetTextWindow(12, 15);
    DrawIndoorTemp(program);
    DrawCurrentValues(program);

    screen.SetColors(7, 1);
    // Colours and text window are set to fixed values, not to those found on entry. The cursor
    // goes back last, since the drawing has moved it.
    screen.SetTextWindow(1, 24);
    screen.MoveCursor(row, column);
}

}  // namespace vtl
