// ":*": thirteen characters of compact fields: a direction digit, hexadecimal wind and
// temperature, and a rain count.
#include <array>

#include "aprs/WxReport.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int FieldLength = 13;

// The digit counts sixteenths of the circle from north: "4" is " E ", "C" is " W ". Anything else,
// lower-case letters included, falls back to north.
std::string CompassPoint(const std::string& digit) {
    static const std::array<const char*, 16> points = {" N ", "NNE", " NE", "ENE", " E ", "ESE",
                                                       " SE", "SSE", " S ", "SSW", " SW", "WSW",
                                                       " W ", "WNW", " NW", "NNW"};
    static const std::string digits = "0123456789ABCDEF";
    std::size_t at = digit.size() == 1 ? digits.find(digit[0]) : std::string::npos;
    return at == std::string::npos ? " N " : points[at];
}

std::string WithoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

}  // namespace

std::optional<WxReport> ParseWxFormatCompact(const std::string& info,
                                             const std::string& clockTime) {
    const std::string g = TextSlice(info, 2, FieldLength);
    // A short record is refused here, so the slices below have all their characters.
    if (g.size() < FieldLength) return std::nullopt;
    WxReport report;
    report.time = clockTime;
    report.fieldText = g;
    report.Direction = CompassPoint(TextSlice(g, 1, 1));
    report.Wind = WithoutBlanks("000" + NumberText(HexValue(TextSlice(g, 2, 2))));
    // The offset lets two hexadecimal digits express cold: "80" is 128, giving 72, and "00" gives
    // -56.
    report.Temp = NumberText(HexValue(TextSlice(g, 4, 2)) - 56);
    report.RainHour = "000";
    std::string rain = WithoutBlanks(NumberText(HexValue(TextSlice(g, 10, 4)) * 10));
    // "0007" is 70 and ends as "070"; "0064" is 1000, too long, and becomes "000". Without this
    // test the unsigned subtraction below would wrap around.
    if (rain.size() > 3) rain = "000";
    report.Rain = std::string(3 - rain.size(), '0') + rain;
    // Both calls search report.fieldText, so it must be filled before them.
    SettlePressure(report, info);
    SettleHumidity(report);
    return report;
}

}  // namespace vtl
