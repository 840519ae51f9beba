// ":!!": a raw station record of hexadecimal fields after the data type: 1 peak wind of the
// last five minutes (tenths of km/h), 2 its direction (0-255 in the last two digits),
// 3 outdoor temperature (tenths of a degree F), 4 long-term rain, 5 pressure (tenths of a
// millibar), 6 indoor temperature, 7 outdoor humidity (tenths of a percent), 8 indoor
// humidity, 9 date, 10 time, 11 today's rain (hundredths of an inch), 12 one-minute average
// wind. Shorter records lack the last fields.
#include "aprs/WxReport.h"
#include "station/RecordDecoding.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr const char* Missing = "...";

}  // namespace

// Positions count from the ":" before the data type "!!", the character before the field.
std::optional<WxReport> ParseWxFormatHexRecord(const std::string& info,
                                               const std::string& clockTime) {
    constexpr int q = 0;
    auto field = [&](int offset) { return TextSlice(info, q + offset, 4); };
    auto numbered = [&](int number) { return field(4 * number - 1); };
    WxReport report;
    report.time = clockTime;
    report.guardAtOnce = true;
    // The direction is the station's own byte (0-255 for the full circle), named by the
    // station's rule; degree bounds would put B4 (about 254 degrees) in the south.
    report.Direction =
        DirectionToPoint(static_cast<int>(ParseNumber("&H" + TextSlice(info, q + 9, 2)))).point;
    // The peak is a gust; the wind is the one-minute average when the record has it.
    report.Gust = WindMphFromHex(numbered(1));
    report.Wind = WindMphFromHex(IsHexField(numbered(12)) ? numbered(12) : numbered(1));
    report.Temp = HexTenthsText(field(11));
    // Field 4 is the rain since the station was reset, not the day's.
    report.Rain = IsHexField(numbered(11)) ? NumberText(HexValue(numbered(11))) : Missing;
    ReadHexPressure(report, field(19));
    report.Inside = HexTenthsText(field(23));
    ReadHexHumidity(report, field(27));
    SettlePressure(report, info);
    SettleHumidity(report);
    return report;
}

}  // namespace vtl
