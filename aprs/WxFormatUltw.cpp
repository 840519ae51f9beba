// "$ULTW": the station's packet-mode record, four-digit hexadecimal fields after the data
// type: 1 peak wind of the last five minutes (tenths of km/h), 2 its direction (0-255 in the
// last two digits), 3 outdoor temperature (tenths of a degree F), 4 long-term rain, 5 pressure
// (tenths of a millibar), 6-8 pressure trend and calibration, 9 outdoor humidity (tenths of a
// percent), 10 date, 11 time, 12 today's rain (hundredths of an inch), 13 one-minute average
// wind. Fields 12 and 13 are missing from shorter records.
#include "aprs/WxReport.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr const char* Missing = "...";

}  // namespace

std::optional<WxReport> ParseWxFormatUltw(const std::string& info, const std::string& clockTime) {
    const int p = TextFind(info, "ULTW");
    auto field = [&](int number) { return TextSlice(info, p + 4 * number, 4); };
    WxReport report;
    report.time = clockTime;
    report.guardAtOnce = true;
    report.Direction = DirectionName(HexValue(TextTail(field(2), 2)) * 360 / 256);
    report.Gust = WindMphFromHex(field(1));
    report.Wind = IsHexField(field(13)) ? WindMphFromHex(field(13)) : Missing;
    report.Temp = HexTenthsText(field(3));
    report.RainHour = Missing;
    report.Rain = IsHexField(field(12)) ? NumberText(HexValue(field(12))) : Missing;
    ReadHexPressure(report, field(5));
    ReadHexHumidity(report, field(9));
    SettlePressure(report, info);
    SettleHumidity(report);
    return report;
}

}  // namespace vtl
