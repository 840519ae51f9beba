// The position report without a time stamp and the weather symbol: "!" or "=", the position,
// "_", the wind as "ddd/sss" and the lettered fields ("=6030.35N/02443.91E_150/002g004t039...").
#include "aprs/WxFields.h"
#include "aprs/WxPositionShape.h"
#include "aprs/WxReport.h"

namespace vtl {

std::optional<WxReport> ParseWxFormatPlainPosition(const std::string& info,
                                                   const std::string& clockTime) {
    if (!IsWeatherPositionAt(info, 1)) return std::nullopt;
    const std::string_view weather = std::string_view(info).substr(1 + PositionLength);
    WxFields fields = ReadWxFields(weather, WxStart::Wind);
    if (fields.direction.empty()) fields = ReadWxFields(weather, WxStart::Fields);
    WxReport report;
    report.time = clockTime;
    if (!TakeWxFields(report, fields)) return std::nullopt;
    return report;
}

}  // namespace vtl
