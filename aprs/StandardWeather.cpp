#include "aprs/StandardWeather.h"

#include <algorithm>
#include <cstdio>

#include "aprs/BeaconComment.h"
#include "program/Program.h"
#include "util/Numbers.h"

namespace vtl {

namespace {

// One letter for the software, then the station's own mark.
constexpr const char* SoftwareTag = "VnQ7";

long long Whole(float value, long long low, long long high) {
    return std::clamp(RoundToInteger(value), low, high);
}

std::string Digits(long long value, int width) {
    // The width is only a minimum: a longer number is not cut, so callers limit the value first.
    char text[16];
    std::snprintf(text, sizeof text, "%0*lld", width, value);
    return text;
}

// Decoders read a direction only as three digits; anything else says "not known".
std::string DirectionField(const std::string& degrees) {
    const bool digits = degrees.size() == 3 &&
                        degrees.find_first_not_of("0123456789") == std::string::npos;
    return digits ? degrees : "...";
}

std::string UtcStamp(std::time_t utcNow) {
    std::tm parts{};
    gmtime_r(&utcNow, &parts);
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02dz", parts.tm_mday, parts.tm_hour, parts.tm_min);
    return text;
}

}  // namespace

std::string StandardThreeDigits(float value) { return Digits(Whole(value, 0, 999), 3); }

std::string StandardTemperature(float degreesF) {
    const long long whole = Whole(degreesF, -99, 999);
    // The minus sign takes one of the three places, which is why the range ends at -99: -5 gives
    // "-05".
    return whole < 0 ? "-" + Digits(-whole, 2) : Digits(whole, 3);
}

std::string StandardHumidity(float percent) {
    // "00" is 100 %: a reading that rounds to 0 is sent as the lowest one, 1 %.
    const long long whole = Whole(percent, 1, 100);
    return whole == 100 ? "00" : Digits(whole, 2);
}

std::string StandardPressure(float tenthsMb) { return Digits(Whole(tenthsMb, 0, 99999), 5); }

std::string FormatStandardWeather(Program& p, std::time_t utcNow) {
    const CurrentWeatherData& wx = p.CurrentWeather;
    // "ddd/sss" is the sustained wind: its own direction, not the gust's.
    std::string weather = DirectionField(wx.WindDirectionDegrees) + "/" +
                          StandardThreeDigits(wx.WindSpeed) + "g" +
                          StandardThreeDigits(wx.WindGust) + "t" +
                          StandardTemperature(wx.OutdoorTemp) + "r" +
                          StandardThreeDigits(p.RainAccumulation.RainThisHour) + "P" +
                          StandardThreeDigits(wx.RainToday);
    if (wx.Humidity != 0) weather += "h" + StandardHumidity(wx.Humidity);
    if (wx.Barometer >= 1.0f) weather += "b" + StandardPressure(wx.BarometerTenthsMb);

    const std::string comment = BeaconComment(p);
    return "@" + UtcStamp(utcNow) + p.config.Latitude + "/" + p.config.Longitude + "_" + weather +
           SoftwareTag + (comment.empty() ? "" : " " + comment);
}

}  // namespace vtl
