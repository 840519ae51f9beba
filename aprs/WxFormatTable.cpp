// The heard-weather formats, chosen by the data type of the information field and the shape
// after it: the raw station records first, then the reports with the weather fields.
#include <array>
#include <cctype>

#include "aprs/WxReport.h"

namespace vtl {

namespace {

bool IsUltw(const std::string& info) { return info.starts_with("$ULTW"); }
bool IsHexRecord(const std::string& info) { return info.starts_with("!!"); }
bool IsCompact(const std::string& info) { return info.starts_with("*"); }
bool IsPositionless(const std::string& info) { return info.starts_with("_"); }

// "/" or "@", six digits and the kind of stamp.
bool IsTimedPosition(const std::string& info) {
    if (info.size() < 8 || (info[0] != '/' && info[0] != '@')) return false;
    for (int i = 1; i <= 6; ++i)
        if (!std::isdigit(static_cast<unsigned char>(info[i]))) return false;
    return info[7] == 'z' || info[7] == '/' || info[7] == 'h';
}

bool IsPlainPosition(const std::string& info) {
    return info.starts_with("!") || info.starts_with("=");
}

bool IsTimedCompressed(const std::string& info) {
    return IsTimedPosition(info) && IsCompressedWeather(info);
}

bool IsPlainCompressed(const std::string& info) {
    return IsPlainPosition(info) && IsCompressedWeather(info);
}

constexpr std::array<WxFormat, 8> Formats = {{
    {"$ULTW", IsUltw, ParseWxFormatUltw},
    {"!!", IsHexRecord, ParseWxFormatHexRecord},
    {"*", IsCompact, ParseWxFormatCompact},
    {"positionless", IsPositionless, ParseWxFormatPositionless},
    {"timed compressed", IsTimedCompressed, ParseWxFormatCompressed},
    {"timed position", IsTimedPosition, ParseWxFormatPosition},
    {"compressed", IsPlainCompressed, ParseWxFormatCompressed},
    {"position", IsPlainPosition, ParseWxFormatPlainPosition},
}};

}  // namespace

std::span<const WxFormat> WxFormats() { return Formats; }

std::optional<WxReport> ReadWxReport(const std::string& info, const std::string& clockTime) {
    for (const WxFormat& format : Formats) {
        if (format.applies(info)) return format.parse(info, clockTime);
    }
    return std::nullopt;
}

}  // namespace vtl
