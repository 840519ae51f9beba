// ":!!": a raw station record of hexadecimal fields with the indoor temperature.
#include "aprs/WxReport.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

std::optional<WxReport> ParseWxFormatHexRecord(const std::string& line,
                                               const std::string& clockTime) {
    const int q = TextFind(line, ":!!");
    auto field = [&](int offset) { return TextSlice(line, q + offset, 4); };
    WxReport report;
    report.time = clockTime;
    report.guardAtOnce = true;
    report.Direction = DirectionName(HexValue(TextSlice(line, q + 9, 2)));
    report.Wind = WindMphFromHex(field(3));
    report.Temp = NumberText(HexValue(field(11)) / 10);
    report.Rain = NumberText(HexValue(field(15)));
    ReadHexPressure(report, field(19));
    report.Inside = NumberText(HexValue(field(23)) / 10);
    ReadHexHumidity(report, field(27));
    return report;
}

}  // namespace vtl
