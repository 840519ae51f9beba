// Field rules shared by the heard-weather formats: hexadecimal fields, compass names, the
// wind, pressure and humidity conversions.
#include <algorithm>
#include <array>
#include <cctype>

#include "aprs/WxReport.h"

#include "aprs/WxFields.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

// The bound is exclusive and the first match wins, so the table must stay in ascending order.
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

// Exactly four characters, so a slice cut short at the end of a record fails; the hex record
// reader relies on this to detect absent fields.
bool IsHexField(const std::string& text) {
    if (text.size() != 4) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// A value on a bound belongs to the next name: 11.9 is north, 12 is "NNE".
std::string DirectionName(double degrees) {
    for (const CompassBound& bound : Compass) {
        if (degrees < bound.below) return bound.name;
    }
    return " N ";
}

// Takes tenths of km/h: "0064" is 100, times 0.6214 is 62.14, floored to 62 tenths of a mph, which
// gives 6.
std::string WindMphFromHex(const std::string& digits) {
    return NumberText(RoundToInteger(FloorOf(HexValue(digits) * 0.6214) / 10));
}

// Takes tenths of a millibar: "2794" is 10132, so 1013.2. The text is stored even when out of
// range; only PressureOk tells SettlePressure whether to use it.
void ReadHexPressure(WxReport& report, const std::string& digits) {
    const double millibars = HexValue(digits) / 10;
    report.Pressure = NumberText(millibars);
    report.PressureOk = millibars > 800 && millibars < 1100 ? 1 : 0;
}

// "028A" is 650, so 65 percent. A value outside the range is stored too, but with HumidityOk at 0
// SettleHumidity replaces it.
void ReadHexHumidity(WxReport& report, const std::string& digits) {
    const double percent = HexValue(digits) / 10;
    report.Humidity = NumberText(percent);
    report.HumidityOk = percent > 1 && percent < 101 ? 1 : 0;
}

// Run this after ReadHexPressure, whose flag it reads. Up to three sources are tried and a later
// one overrides an earlier: "/B", then "b", then a pressure already marked good.
void SettlePressure(WxReport& report, const std::string& info) {
    const std::string& g = report.fieldText;
    double inches = 0;
    if (TextFind(g, "/B") > 0) {
        std::string millibars = TextSlice(info, TextFind(info, "/B") + 2, 3);
        // "013" becomes 1013 millibars, about 29.91 inches; dots get no "1", so a missing value
        // gains no digit.
        if (millibars != "...") millibars = "1" + millibars;
        inches = ParseNumber(millibars) / MillibarsPerInch;
    }
    if (TextFind(g, "b") > 0) {
        // Tenths of a millibar without the leading "1" of 1000 and more.
        std::string tenths = TextSlice(g, TextFind(UpperText(g), "B") + 1, 4);
        // "0132" becomes 10132 tenths, about 29.92 inches, while "9984" stays as it is.
        if (tenths.starts_with('0')) tenths = "1" + tenths;
        inches = ParseNumber(tenths) / TenthsPerInch;
    }
    if (report.PressureOk == 1) {
        inches = report.Pressure.starts_with('0')
                     ? ParseNumber("1" + report.Pressure) / TenthsPerInch
                     : ParseNumber(report.Pressure) / MillibarsPerInch;
    }
    report.PressureInHg = static_cast<float>(inches);
    // Zero inches means no source gave a pressure, so the text is marked missing along with the
    // number.
    if (report.PressureInHg == 0) report.Pressure = "...";
}

// The text after the "h" is digits or the humidity is missing: whatever else the packet held
// there would go to the screen and into TBEACON.VTL.
void SettleHumidity(WxReport& report) {
    // A humidity that passed the range check in ReadHexHumidity is kept, so that call must come
    // first.
    if (report.HumidityOk == 1) return;
    const std::string& g = report.fieldText;
    std::string digits =
        TextFind(g, "h") > 0 ? TextSlice(g, TextFind(UpperText(g), "H") + 1, 3) : "";
    // Cutting at the first character that is no digit turns "65b" into "65", keeps "100" whole and
    // leaves nothing of dots.
    const auto end = std::find_if(digits.begin(), digits.end(),
                                  [](unsigned char c) { return !std::isdigit(c); });
    digits.erase(end, digits.end());
    report.Humidity = digits.empty() ? ".." : digits;
}

std::string HexTenthsText(const std::string& digits) {
    return NumberText(static_cast<float>(HexValue(digits)) / 10.0f);
}

}  // namespace vtl

namespace vtl {

namespace {

constexpr const char* MissingText = "...";

// A field absent from the packet then reads the same as one the sender marked missing.
std::string OrMissing(const std::string& text) { return text.empty() ? MissingText : text; }

bool HasValue(const std::string& text) { return !text.empty() && !IsMissingField(text); }

// Five digits are tenths of a millibar; four the classic rule: tenths without the leading "1"
// of 1000 millibars and more.
double PressureInches(const WxFields& fields) {
    // The "b" field wins over "/B" when both have values; with neither, the result stays 0, which
    // TakeWxFields treats as missing.
    double inches = 0;
    if (HasValue(fields.millibars)) inches = ParseNumber("1" + fields.millibars) / MillibarsPerInch;
    if (HasValue(fields.pressure)) {
        std::string tenths = fields.pressure;
        // The length check keeps a five-digit "09984" at 9984 tenths; a "1" in front would make it
        // 109984.
        if (tenths.size() == 4 && tenths.starts_with('0')) tenths = "1" + tenths;
        inches = ParseNumber(tenths) / TenthsPerInch;
    }
    return inches;
}

}  // namespace

// True only for text made of dots and blanks; an empty text is not missing by this rule, unlike in
// HasValue.
bool IsMissingValue(const std::string& text) { return IsMissingField(text); }

// Returns false, with the report untouched, when the packet held no field at all; the compressed
// format then yields no report.
bool TakeWxFields(WxReport& report, const WxFields& fields) {
    const std::string* all[] = {&fields.direction, &fields.speed,       &fields.gust,
                                &fields.temperature, &fields.rainHour,  &fields.rainDay,
                                &fields.rainMidnight, &fields.humidity, &fields.pressure,
                                &fields.millibars};
    bool any = false;
    // A field of dots counts as present here, so a report whose values are all marked missing is
    // still accepted.
    for (const std::string* field : all) any = any || !field->empty();
    if (!any) return false;

    report.Direction =
        HasValue(fields.direction) ? DirectionName(ParseNumber(fields.direction)) : MissingText;
    report.Wind = OrMissing(fields.speed);
    report.Gust = OrMissing(fields.gust);
    report.Temp = OrMissing(fields.temperature);
    report.RainHour = OrMissing(fields.rainHour);
    // Since midnight when the report has it, else the last 24 hours.
    report.Rain = HasValue(fields.rainMidnight) ? fields.rainMidnight
                  : HasValue(fields.rainDay)    ? fields.rainDay
                                                : MissingText;
    report.PressureInHg = static_cast<float>(PressureInches(fields));
    // Depends on PressureInHg set just above. The text keeps the digits as sent, such as "10073",
    // and the last case is reached only when "/B" supplied the value.
    report.Pressure = report.PressureInHg == 0 ? MissingText
                      : HasValue(fields.pressure) ? fields.pressure
                                                  : fields.millibars;
    // "00" is 100 %.
    report.Humidity = !HasValue(fields.humidity) ? ".."
                      : fields.humidity == "00"  ? "100"
                                                 : fields.humidity;
    return true;
}

}  // namespace vtl
