// One heard weather report as the format parsers read it from a packet's information field:
// texts as they stand in the packet, converted only as far as each format's rules say. A text
// of dots is a value the sender did not have. Parsing never draws or writes.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace vtl {

struct WxFields;

struct WxReport {
    std::string time;        // day, hour, minute: six digits
    std::string fieldText;   // raw formats: the text the "b", "h" and "/B" fields are looked for in
    bool guardAtOnce = false;  // the raw station formats hold the duplicate guard before anything
    std::string Direction;
    std::string Wind;      // sustained wind
    std::string Gust;      // empty when the format has none
    std::string Temp;
    std::string RainHour;
    std::string Rain;      // since midnight, or the last 24 hours when that is all there is
    std::string Pressure;  // "..." when the report has none
    std::string Humidity;  // ".." when the report has none
    std::string Inside = "9999";  // "9999": the format has no indoor temperature
    float PressureInHg = 0;
    int PressureOk = 0;
    int HumidityOk = 0;
};

// `info` is the information field of the packet (no line end); `clockTime` the report time of
// the formats that carry none.
using WxFormatParser = std::optional<WxReport> (*)(const std::string& info,
                                                   const std::string& clockTime);

struct WxFormat {
    const char* name;
    bool (*applies)(const std::string& info);  // by the data type and the shape after it
    WxFormatParser parse;                      // may still refuse the field
};

std::optional<WxReport> ParseWxFormatUltw(const std::string& info, const std::string& clockTime);
std::optional<WxReport> ParseWxFormatHexRecord(const std::string& info,
                                               const std::string& clockTime);
std::optional<WxReport> ParseWxFormatCompact(const std::string& info,
                                             const std::string& clockTime);
std::optional<WxReport> ParseWxFormatPositionless(const std::string& info,
                                                  const std::string& clockTime);
std::optional<WxReport> ParseWxFormatCompressed(const std::string& info,
                                                const std::string& clockTime);
std::optional<WxReport> ParseWxFormatPosition(const std::string& info,
                                              const std::string& clockTime);
std::optional<WxReport> ParseWxFormatPlainPosition(const std::string& info,
                                                   const std::string& clockTime);

// The compressed position with the weather symbol, timed or not.
bool IsCompressedWeather(const std::string& info);

// In the order they are tried.
std::span<const WxFormat> WxFormats();
// The report of the first format that applies, settled (pressure in inches, humidity);
// nothing when no format applies or that format refuses the field.
std::optional<WxReport> ReadWxReport(const std::string& info, const std::string& clockTime);

// Shared field rules.
double HexValue(const std::string& digits);  // "&H" + digits; unreadable digits give 0
// Four hexadecimal digits: a field the record has ("----" and a cut record have none).
bool IsHexField(const std::string& text);
// Tenths in hex as the value text of a single real: 2D9 -> " 72.9" (a double would print all
// sixteen digits of 72.9 and break the report's columns).
std::string HexTenthsText(const std::string& digits);
std::string DirectionName(double degrees);   // " N ", "NNE", ... by the compass bounds
std::string WindMphFromHex(const std::string& digits);  // tenths of km/h to whole mph
// Tenths of a millibar; plausible between 800 and 1100 millibars.
void ReadHexPressure(WxReport& report, const std::string& digits);
// Tenths of a percent; plausible above 1 and below 101.
void ReadHexHumidity(WxReport& report, const std::string& digits);
// Raw formats: the pressure in inches from whichever field the report has, "..." when none;
// the humidity from the "h" field unless the format gave a plausible one. `info` is the whole
// information field.
void SettlePressure(WxReport& report, const std::string& info);
void SettleHumidity(WxReport& report);
// The position and positionless formats: every value from the weather fields. False when the
// fields hold no weather at all.
bool TakeWxFields(WxReport& report, const WxFields& fields);
// Whether a report text stands for a value the sender did not have.
bool IsMissingValue(const std::string& text);

}  // namespace vtl
