// The heard-weather formats, tried in this order: the raw station records first, the position
// report (the one without a marker) last.
#include <array>

#include "aprs/WxReport.h"
#include "util/Text.h"

namespace vtl {

namespace {
constexpr std::array<WxFormat, 4> Formats = {{
    {"$ULTW", ParseWxFormatUltw},
    {":!!", ParseWxFormatHexRecord},
    {":*", ParseWxFormatCompact},
    {"", ParseWxFormatPosition},
}};
}  // namespace

std::span<const WxFormat> WxFormats() { return Formats; }

std::optional<WxReport> ReadWxReport(const std::string& line, const std::string& clockTime) {
    for (const WxFormat& format : Formats) {
        if (TextFind(line, format.marker) > 0 || format.marker[0] == '\0')
            return format.parse(line, clockTime);
    }
    return std::nullopt;
}

}  // namespace vtl
