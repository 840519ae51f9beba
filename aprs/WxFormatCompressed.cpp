// The compressed position with the weather symbol, with or without a time stamp: the symbol
// table, four characters of latitude and four of longitude (base 91), "_", the course and
// speed bytes (here the wind direction and speed in knots) and the compression type, then the
// lettered fields: "@011444z/:JF!T/W-_e!bg001t054r000p010P010h65b10073".
#include <cmath>
#include <cstdio>

#include "aprs/WxFields.h"
#include "aprs/WxReport.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr std::size_t CompressedLength = 13;
constexpr double MphPerKnot = 1.150779;

bool IsBase91(char c) { return c >= '!' && c <= '{'; }

bool IsSymbolTable(char c) {
    return c == '/' || c == '\\' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'j');
}

bool Timed(const std::string& info) { return info[0] == '/' || info[0] == '@'; }

std::size_t PositionStart(const std::string& info) { return Timed(info) ? 8 : 1; }

std::string ThreeDigits(long long value) {
    char text[24];  // room for any long long, though callers keep to 0-999
    std::snprintf(text, sizeof text, "%03lld", value);
    return text;
}

// The course and speed bytes hold the wind unless they are blank, a radio range or an
// altitude (the compression type says which).
bool ReadCourseSpeed(const std::string& info, std::size_t at, WxFields& fields) {
    const char c = info[at + 10];
    const char s = info[at + 11];
    const char type = info[at + 12];
    if (c < '!' || c > 'z' || s < '!' || s > '{') return false;
    if ((((type - 33) >> 3) & 3) == 2) return false;
    fields.direction = ThreeDigits((c - 33) * 4);
    const double knots = std::pow(1.08, s - 33) - 1;
    fields.speed = ThreeDigits(std::min<long long>(RoundToInteger(knots * MphPerKnot), 999));
    return true;
}

}  // namespace

bool IsCompressedWeather(const std::string& info) {
    if (info.empty()) return false;
    const std::size_t at = PositionStart(info);
    if (info.size() < at + CompressedLength || !IsSymbolTable(info[at])) return false;
    for (std::size_t i = at + 1; i <= at + 8; ++i)
        if (!IsBase91(info[i])) return false;
    return info[at + 9] == '_';
}

std::optional<WxReport> ParseWxFormatCompressed(const std::string& info,
                                                const std::string& clockTime) {
    if (!IsCompressedWeather(info)) return std::nullopt;
    const std::size_t at = PositionStart(info);
    const std::string_view weather = std::string_view(info).substr(at + CompressedLength);
    WxFields wind;
    WxFields fields;
    if (ReadCourseSpeed(info, at, wind)) {
        fields = ReadWxFields(weather, WxStart::Fields);
        fields.direction = wind.direction;
        fields.speed = wind.speed;
    } else {
        fields = ReadWxFields(weather, WxStart::Wind);
        if (fields.direction.empty()) fields = ReadWxFields(weather, WxStart::Fields);
    }
    WxReport report;
    report.time = clockTime;
    if (Timed(info))
        report.time = info[7] == 'h' ? TextHead(clockTime, 2) + info.substr(1, 4) : info.substr(1, 6);
    if (!TakeWxFields(report, fields)) return std::nullopt;
    return report;
}

}  // namespace vtl
