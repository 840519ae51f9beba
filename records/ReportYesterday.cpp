// "//YES": yesterday's highs and lows as the station keeps them, in the configured units.
#include <string>
#include <vector>

#include "program/Program.h"
#include "records/RemoteReports.h"
#include "station/Conversions.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

std::vector<std::string> ReportYesterday(Program& program) {
    YesterdayExtremesData& y = program.YesterdayExtremes;
    bool mph = program.config.ShowsMph();
    // Yesterday's extremes are stored in F; the metric setting converts the value and changes the
    // letter together, so 68 F becomes 20.0 C.
    auto temperature = [mph](const char* label, float f) {
        std::string picture = std::string("   ") + label + " Temp  ###.# " + (mph ? "F" : "C") +
                              "    ";
        return FormatPicture(picture, mph ? f : Celsius(f));
    };

    std::vector<std::string> lines = {"Yesterday's weather...", " "};
    lines.push_back(temperature("HI", y.HighTemp) + Blanks(4) + TextHead(y.HighTempTime, 5));
    lines.push_back(temperature("LO", y.LowTemp) + Blanks(4) + TextHead(y.LowTempTime, 5));
    // Pads the stored text in YesterdayExtremes to three columns so that the wind line keeps its
    // width; repeating the report adds nothing more.
    PadDirection(y.HighWindDirection);
    // The stored speed is in tenths of km/h, so the metric branch only divides: 325 prints as 32.5
    // KPH.
    std::string wind = mph ? "Hi Wind  " + y.HighWindDirection +
                                 FormatPicture(" ###.# MPH  ", SpeedMph(y.HighWindRaw))
                           : "Hi Wind " + y.HighWindDirection +
                                 FormatPicture(" ###.# KPH  ", y.HighWindRaw / 10);
    lines.push_back(wind + TextHead(y.HighWindTime, 5));
    // Rain is held in hundredths and printed in inches: 130 gives 1.30.
    lines.push_back(FormatPicture("   RAIN      ##.##", y.Rain / 100));
    lines.push_back("Ventrolo " + program.VersionText);
    return lines;
}

}  // namespace vtl
