// Decoding a station record into the current weather and the station's extremes.
#pragma once

#include <string>

namespace vtl {

struct Program;

// Signed 16-bit value of the 4-digit field at `position` of the record ("----" reads 0).
float ParseHexField(const std::string& record, int position);

struct CompassPoint {
    std::string point;    // " N ", "NNE", ...
    std::string degrees;  // "360", "023", ...
};
CompassPoint DirectionToPoint(const std::string& twoHexDigits);

std::string RecordTimeText(float minutesAfterMidnight);
// Day count from January 1 of `currentYear` as "MM/DD/YYYY".
std::string RecordDateText(float dayCount, int currentYear);

// The current record decoded into CurrentWeather, resynchronising until it is plausible; the
// panel is the caller's (ui/StationView.h: DecodeStationRecord decodes and shows).
void DecodeStationValues(Program& program);
void DecodeRecordExtremes(Program& program);

}  // namespace vtl
