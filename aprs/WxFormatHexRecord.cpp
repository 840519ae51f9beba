// ":!!": a raw station record of hexadecimal fields with the indoor temperature.
#include "aprs/WxReport.h"
#include "station/RecordDecoding.h"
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
    // The direction is the station's own byte (0-255 for the full circle), named by the
    // station's rule; degree bounds would put B4 (about 254 degrees) in the south.
    report.Direction = DirectionToPoint(TextSlice(info, q + 9, 2)).point;
    report.Wind = WindMphFromHex(field(3));
    report.Temp = HexTenthsText(field(11));
    report.Rain = NumberText(HexValue(field(15)));
    ReadHexPressure(report, field(19));
    report.Inside = HexTenthsText(field(23));
    ReadHexHumidity(report, field(27));
    SettlePressure(report, info);
    SettleHumidity(report);
    return report;
}

}  // namespace vtl
