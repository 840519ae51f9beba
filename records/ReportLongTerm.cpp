// "//LONG": the station's all-time records with the operator's LONG.VTL laid over them.
#include <string>
#include <vector>

#include "program/Program.h"
#include "records/LongTermFile.h"
#include "records/RemoteReports.h"
#include "station/Conversions.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

std::vector<std::string> ReportLongTerm(Program& program) {
    // The merge has to come first, because the lines below print whatever LongTermRecords holds by
    // then.
    ApplyLongTermFile(program);
    LongTermRecordsData& r = program.LongTermRecords;
    bool mph = program.config.ShowsMph();
    auto when = [](const std::string& time, const std::string& date) {
        return TextHead(time, 5) + Blanks(3) + date;
    };
    auto temperature = [mph](const char* label, float f) {
        // The unit letter and the conversion hang on the same switch and must change together: 50
        // F prints as 50.0 F or as 10.0 C.
        std::string picture = std::string("   ") + label + " Temp  ###.# " + (mph ? "F" : "C") +
                              "      ";
        return FormatPicture(picture, mph ? f : Celsius(f));
    };

    std::vector<std::string> lines = {"Long Term Hi's/Lo's...", " "};
    lines.push_back(temperature("HI", r.HighTemp) + when(r.HighTempTime, r.HighTempDate));
    lines.push_back(temperature("LO", r.LowTemp) + when(r.LowTempTime, r.LowTempDate));
    PadDirection(r.HighWindDirection);
    // The raw wind is in tenths of km/h: 500 prints as 50.0 KPH, or about 31.1 MPH at the factor
    // LONG.VTL is merged with.
    std::string wind = mph ? "   Wind " + r.HighWindDirection +
                                 FormatPicture(" ###.# MPH    ", SpeedMph(r.HighWindRaw))
                           : "Hi Wind " + r.HighWindDirection +
                                 FormatPicture(" ###.# KPH    ", r.HighWindRaw / 10);
    lines.push_back(wind + when(r.HighWindTime, r.HighWindDate));
    // Whether the pressure records appear depends on the current reading being above 10, not on
    // the records themselves. They are printed in inHg under either unit setting.
    if (program.CurrentWeather.Barometer > 10) {
        lines.push_back(FormatPicture("   Hi Barom  ##.## inHg  ", r.HighBarometer) +
                        when(r.HighBarometerTime, r.HighBarometerDate));
        lines.push_back(FormatPicture("   Lo Barom  ##.## inHg  ", r.LowBarometer) +
                        when(r.LowBarometerTime, r.LowBarometerDate));
    }
    // Printed without dividing by 100, unlike the other reports' rain, since LONG.VTL gives this
    // figure in inches.
    lines.push_back(FormatPicture("   Rain      ##.## ", r.Rain) + Blanks(14) + r.RainDate);
    lines.push_back("Ventrolo " + program.VersionText);
    return lines;
}

}  // namespace vtl
