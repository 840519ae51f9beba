// How the station's values are packed into the bytes of the binary log. Both record kinds and
// the reader share these rules, so each lives here once.
#pragma once

#include <string>

#include "program/StationReading.h"
#include "util/DateTimeText.h"

namespace vtl {

inline constexpr int LogHeaderKind = 246;
inline constexpr int LogHeaderSize = 18;
inline constexpr int LogHeaderMarker = 5;   // the fixed byte after the date word
inline constexpr int LogMissingByte = 255;  // humidity not available; pressure 255, 255

// Change-mask bits, in the order their groups follow the mask byte.
namespace logbit {
inline constexpr int GustSector = 64;
inline constexpr int Gust = 32;
inline constexpr int Temperatures = 16;
inline constexpr int Rain = 8;
inline constexpr int Pressure = 4;
inline constexpr int Humidities = 2;
inline constexpr int All = GustSector | Gust | Temperatures | Rain | Pressure | Humidities;
}  // namespace logbit

// Sector 0-16 of a direction byte 0-255; 15 never occurs, 248 is still the last sector.
int DirectionSector(int directionByte);

// Time of day in units of two seconds (0-43200) and the packed date word. The date word only
// exists for the years 1970 to 2097; any other year raises error 6 rather than wrap.
int LogTimeWord(const LocalTime& now);
int LogDateWord(const LocalTime& now);

// Byte values taken from the station's reading. Every one is brought into 0-255 by clamping,
// so a value out of range is logged as the nearest value the byte can hold, never as another
// one. An absent value reads 0 but where it says otherwise.
int GustDirectionByte(const StationReading& reading);
int GustKmh(const StationReading& reading);  // rounded, unclamped (the header reports negatives)
int GustByte(const StationReading& reading);
// Whole degrees F + 56 of tenths of a degree: rounded down in the header, to the nearest in the
// update record.
int HeaderTemperatureByte(const std::optional<int>& tenthsF);
int UpdateTemperatureByte(const std::optional<int>& tenthsF);
// 255 when the humidity is absent; otherwise 0-254, so a real value never reads as missing.
int HumidityByte(const std::optional<int>& tenthsPercent);
// Hundredths of an inch of mercury from the tenths of a millibar.
int PressureHundredths(const StationReading& reading);
// The 16-bit pattern of a value (rain counts are unsigned).
int UnsignedValue(const std::optional<int>& value);

void AppendWord(std::string& bytes, int value);  // low byte first
void AppendByte(std::string& bytes, int value);

}  // namespace vtl
