// Field rules shared by the heard-weather formats: hexadecimal fields, compass names, the
// wind, pressure and humidity conversions.
#include <array>

#include "aprs/WxReport.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

struct CompassBound {
    double below;
    const char* name;
};

// Upper bounds in degrees; 349 and above is north again.
constexpr std::array<CompassBound, 16> Compass = {{
    {12, " N "},
    {35, "NNE"},
    {57, " NE"},
    {80, "ENE"},
    {102, " E "},
    {125, "ESE"},
    {147, " SE"},
    {170, "SSE"},
    {192, " S "},
    {215, "SSW"},
    {237, " SW"},
    {260, "WSW"},
    {282, " W "},
    {303, "WNW"},
    {327, " NW"},
    {349, "NNW"},
}};

constexpr double MillibarsPerInch = 33.8639;
constexpr double TenthsPerInch = 338.639;

}  // namespace

double HexValue(const std::string& digits) { return ParseNumber("&H" + digits); }

std::string DirectionName(double degrees) {
    for (const CompassBound& bound : Compass) {
        if (degrees < bound.below) return bound.name;
    }
    return " N ";
}

std::string WindMphFromHex(const std::string& digits) {
    return NumberText(RoundToInteger(FloorOf(HexValue(digits) * 0.6214) / 10));
}

void ReadHexPressure(WxReport& report, const std::string& digits) {
    const double millibars = HexValue(digits) / 10;
    report.Pressure = NumberText(millibars);
    report.PressureOk = millibars > 800 && millibars < 1100 ? 1 : 0;
}

void ReadHexHumidity(WxReport& report, const std::string& digits) {
    const double percent = HexValue(digits) / 10;
    report.Humidity = NumberText(percent);
    report.HumidityOk = percent > 1 && percent < 101 ? 1 : 0;
}

void SettlePressure(WxReport& report, const std::string& line) {
    const std::string& g = report.fieldText;
    double inches = 0;
    if (TextFind(g, "/B") > 0) {
        std::string millibars = TextSlice(line, TextFind(line, "/B") + 2, 3);
        if (millibars != "...") millibars = "1" + millibars;
        inches = ParseNumber(millibars) / MillibarsPerInch;
    }
    if (TextFind(g, "b") > 0) {
        // Tenths of a millibar without the leading "1" of 1000 and more.
        std::string tenths = TextSlice(g, TextFind(UpperText(g), "B") + 1, 4);
        if (tenths.starts_with('0')) tenths = "1" + tenths;
        inches = ParseNumber(tenths) / TenthsPerInch;
    }
    if (report.PressureOk == 1) {
        inches = report.Pressure.starts_with('0')
                     ? ParseNumber("1" + report.Pressure) / TenthsPerInch
                     : ParseNumber(report.Pressure) / MillibarsPerInch;
    }
    report.PressureInHg = static_cast<float>(inches);
    if (report.PressureInHg == 0) report.Pressure = "...";
}

void SettleHumidity(WxReport& report) {
    if (report.HumidityOk == 1) return;
    const std::string& g = report.fieldText;
    report.Humidity =
        TextFind(g, "h") > 0 ? TextSlice(g, TextFind(UpperText(g), "H") + 1, 3) : "..";
}

}  // namespace vtl
