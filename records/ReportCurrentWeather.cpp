// "//WX": temperatures and winds always in F and mph; the dew point and the pressure follow
// the unit switch.
#include <string>
#include <vector>

#include "program/Program.h"
#include "records/RemoteReports.h"
#include "records/Rollover.h"
#include "station/Conversions.h"
#include "util/DateTimeText.h"
#include "util/FileUtil.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

std::vector<std::string> ReportCurrentWeather(Program& program) {
    // Asked before the lines are built: without YTD.DAT the load below does nothing, and the month
    // and year lines are left out.
    bool haveTotals = FileExists(RainTotalsPath(program)) != 0;
    LoadRainTotals(program);
    CurrentWeatherData& now = program.CurrentWeather;
    now.RainToday = ValueOrZero(program.stationReading.rainTodayHundredthsIn);
    DailyExtremesData& today = program.DailyExtremes;
    const RainAccumulationData& rain = program.RainAccumulation;
    bool mph = program.config.ShowsMph();
    LocalTime clock = program.clock.Now();

    std::vector<std::string> lines;
    lines.push_back(DateText(clock) + Blanks(12) + TextHead(TimeText(clock), 5));
    // Both limits are strict: 50 F with a wind of 5 shows the chill, while 51 F or a wind of 4
    // does not.
    bool chilly = now.OutdoorTemp < 51 && now.WindSpeed > 4;
    lines.push_back(FormatPicture("      TEMP ###.# F", now.OutdoorTemp) +
                    (chilly ? FormatPicture("   (Chill  ###)", now.WindChill) : " "));
    lines.push_back(FormatPicture("        HI ###.#  ", today.HighTemp) + Blanks(4) +
                    today.HighTempTime);
    lines.push_back(FormatPicture("        LO ###.#  ", today.LowTemp) + Blanks(4) +
                    today.LowTempTime);
    lines.push_back("WIND   " + now.WindDirectionPoint +
                    FormatPicture(" ###.# MPH", now.WindGust));
    // This changes the stored record itself, which does no harm to later reports because a padded
    // text is left as it is. It gives TextHead three characters to take, so "N" and "NNW" keep the
    // speeds in one column.
    PadDirection(today.HighWindDirection);
    lines.push_back("  HI   " + TextHead(today.HighWindDirection, 3) +
                    FormatPicture(" ###.# MPH  ", SpeedMph(today.HighWindRaw)) +
                    today.HighWindTime);
    // A humidity of 0 counts as no reading. The dew point goes with it, since it depends on the
    // humidity.
    if (now.Humidity != 0) {
        lines.push_back(FormatPicture("    HUMID. ###.# %", now.Humidity));
        lines.push_back(
            FormatPicture("  DEWPOINT ###.# ", mph ? now.DewPoint : Celsius(now.DewPoint)));
    }
    // A pressure of 10 or less counts as no reading.
    if (now.Barometer > 10) {
        // The metric figure comes from its own field in tenths of a millibar: 10132 prints as
        // 1013.20.
        lines.push_back(mph ? FormatPicture(" BAROMETER  ##.##", now.Barometer)
                            : FormatPicture(" BAROMETER  ####.##", now.BarometerTenthsMb / 10));
    }
    // RainToday is in hundredths of an inch, so 45 prints as 0.45.
    lines.push_back(FormatPicture("RAIN TODAY  ##.##", now.RainToday / 100));
    if (rain.RainThisHour > 0) {
        lines.push_back(FormatPicture(" THIS HOUR  ##.## ", rain.RainThisHour / 100));
    }
    if (haveTotals) {
        lines.push_back(
            FormatPicture("     MONTH  ##.##", (rain.MonthTotal + now.RainToday) / 100));
        lines.push_back(
            FormatPicture("      YEAR ###.##", (rain.YearTotal + now.RainToday) / 100));
    }
    lines.push_back("Ventrolo " + program.VersionText);
    return lines;
}

}  // namespace vtl
