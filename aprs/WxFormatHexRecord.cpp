// ":!!": a raw station record of hexadecimal fields with the indoor temperature.
#include "aprs/WxReport.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

// Positions count from the ":" before the data type "!!", the character before the field.
std::optional<WxReport> ParseWxFormatHexRecord(const std::string& info,
                                               const std::string& clockTime) {
    constexpr int q = 0;
    auto field = [&](int offset) { return TextSlice(info, q + offset, 4); };
    WxReport report;
    report.time = clockTime;
    report.guardAtOnce = true;
    report.Direction = DirectionName(HexValue(TextSlice(info, q + 9, 2)));
    report.Wind = WindMphFromHex(field(3));
    report.Temp = NumberText(HexValue(field(11)) / 10);
    report.Rain = NumberText(HexValue(field(15)));
    ReadHexPressure(report, field(19));
    report.Inside = NumberText(HexValue(field(23)) / 10);
    ReadHexHumidity(report, field(27));
    SettlePressure(report, info);
    SettleHumidity(report);
    return report;
}

}  // namespace vtl
