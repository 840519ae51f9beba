// The position report with a time stamp and the weather symbol: "/" or "@", "DDHHMM" and
// "z", "/" or "h" ("HHMMSS"), the position, "_", then the wind as "ddd/sss" and the lettered
// fields. Both this program's classic packet ("/211530/...W_090/005/T072R000p012...") and the
// standard one ("@211530z...W_090/005g008t072r000P012...") have this shape.
#include "aprs/WxFields.h"
#include "aprs/WxPositionShape.h"
#include "aprs/WxReport.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr std::size_t StampLength = 7;
constexpr std::size_t PositionStart = 1 + StampLength;

// Day, hour and minute of the report; a stamp of hours, minutes and seconds takes the day of
// the clock.
std::string ReportTime(const std::string& info, const std::string& clockTime) {
    if (info[StampLength] == 'h') return TextHead(clockTime, 2) + info.substr(1, 4);
    return info.substr(1, 6);
}

}  // namespace

std::optional<WxReport> ParseWxFormatPosition(const std::string& info,
                                              const std::string& clockTime) {
    if (!IsWeatherPositionAt(info, PositionStart)) return std::nullopt;
    const std::string_view weather = std::string_view(info).substr(PositionStart + PositionLength);
    WxFields fields = ReadWxFields(weather, WxStart::Wind);
    if (fields.direction.empty()) fields = ReadWxFields(weather, WxStart::Fields);
    WxReport report;
    report.time = ReportTime(info, clockTime);
    if (!TakeWxFields(report, fields)) return std::nullopt;
    return report;
}

}  // namespace vtl
