// One heard weather report as the format parsers read it: texts as they stand in the packet,
// converted only as far as each format's rules say. Parsing never draws or writes.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace vtl {

struct WxReport {
    std::string time;        // day, hour, minute: six digits
    std::string fieldText;   // the text the "b", "h" and "/B" fields are looked for in
    bool guardAtOnce = false;  // the raw station formats hold the duplicate guard before anything
    std::string Direction;
    std::string Wind;
    std::string Temp;
    std::string RainHour;
    std::string Rain;
    std::string Pressure;
    std::string Humidity;
    std::string Inside = "9999";  // "9999": the format has no indoor temperature
    float PressureInHg = 0;
    int PressureOk = 0;
    int HumidityOk = 0;
};

// `line` is the monitor line after its cuts; `clockTime` the report time of the raw formats.
using WxFormatParser = std::optional<WxReport> (*)(const std::string& line,
                                                   const std::string& clockTime);

struct WxFormat {
    const char* marker;  // the first format whose marker the line holds is the one; "" always
    WxFormatParser parse;
};

std::optional<WxReport> ParseWxFormatUltw(const std::string& line, const std::string& clockTime);
std::optional<WxReport> ParseWxFormatHexRecord(const std::string& line,
                                               const std::string& clockTime);
std::optional<WxReport> ParseWxFormatCompact(const std::string& line,
                                             const std::string& clockTime);
std::optional<WxReport> ParseWxFormatPosition(const std::string& line,
                                              const std::string& clockTime);

// In the order they are tried.
std::span<const WxFormat> WxFormats();
// The report of the first format that applies; nothing when that format refuses the line.
std::optional<WxReport> ReadWxReport(const std::string& line, const std::string& clockTime);

// Shared field rules.
double HexValue(const std::string& digits);  // "&H" + digits; unreadable digits give 0
std::string DirectionName(double degrees);   // " N ", "NNE", ... by the compass bounds
std::string WindMphFromHex(const std::string& digits);  // tenths of km/h to whole mph
// Tenths of a millibar; plausible between 800 and 1100 millibars.
void ReadHexPressure(WxReport& report, const std::string& digits);
// Tenths of a percent; plausible above 1 and below 101.
void ReadHexHumidity(WxReport& report, const std::string& digits);
// The pressure in inches from whichever field the report has, "..." when none; the humidity
// from the "h" field unless the format gave a plausible one. `line` is the whole line.
void SettlePressure(WxReport& report, const std::string& line);
void SettleHumidity(WxReport& report);

}  // namespace vtl
