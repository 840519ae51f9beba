// The station's serial record: its text parsed into a StationReading, and the decoding that
// checks a record before its reading becomes the weather.
#pragma once

#include <string>

#include "program/StationReading.h"

namespace vtl {

struct Program;

// Signed 16-bit value of the 4-digit field at `position` of the record ("----" reads 0).
float ParseHexField(const std::string& record, int position);

// Every value of the record by the layout of station/StationRecordLayout.h; "----" is absent.
StationReading ReadingOfRecord(const std::string& record);

struct CompassPoint {
    std::string point;    // " N ", "NNE", ...
    std::string degrees;  // "360", "023", ...
};
CompassPoint DirectionToPoint(int directionByte);

std::string RecordTimeText(float minutesAfterMidnight);
// Day count from January 1 of `currentYear` as "MM/DD/YYYY".
std::string RecordDateText(float dayCount, int currentYear);

// The record in hand checked (header, hexadecimal fields, plausible weather) and its reading
// taken into the weather, resynchronising until it is; the panel is the caller's
// (ui/StationView.h: DecodeStationRecord decodes and shows).
void DecodeStationValues(Program& program);

}  // namespace vtl
