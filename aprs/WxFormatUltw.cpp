// "$ULTW": a raw station record of four-digit hexadecimal fields after the data type.
#include "aprs/WxReport.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

std::optional<WxReport> ParseWxFormatUltw(const std::string& info, const std::string& clockTime) {
    const int p = TextFind(info, "ULTW");
    auto field = [&](int offset) { return TextSlice(info, p + offset, 4); };
    WxReport report;
    report.time = clockTime;
    report.guardAtOnce = true;
    report.Direction = NumberText(HexValue(field(4)));
    report.Wind = WindMphFromHex(field(8));
    report.Temp = NumberText(HexValue(field(12)) / 10);
    report.Rain = NumberText(HexValue(field(16)));
    ReadHexPressure(report, field(20));
    ReadHexHumidity(report, field(27));
    SettlePressure(report, info);
    SettleHumidity(report);
    return report;
}

}  // namespace vtl
