/*
 * Converts the hex text fields of a station record into the numbers and bytes of the binary log.
 * The byte functions clamp before AppendByte, which itself keeps only the low eight bits.
 */
#include "records/LogFields.h"

#include <algorithm>

#include "station/RecordDecoding.h"
#include "util/Error.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {
int Clamp(long long value, int low, int high) {
    return static_cast<int>(std::clamp<long long>(value, low, high));
}
}  // namespace

int DirectionSector(int directionByte) {
    if (directionByte <= 8 || directionByte >= 249) return 0;
    // Byte 233 gives (233 - 9) / 16 + 1 = 15, as does 248, and the next line turns that into 16.
    int sector = (directionByte - 9) / 16 + 1;  // 9-24 is 1, ... 217-232 is 14
    return sector == 15 ? 16 : sector;
}

int LogTimeWord(const LocalTime& now) {
    return static_cast<int>(RoundToInteger(now.SecondsSinceMidnight() / 2.0));
}

int LogDateWord(const LocalTime& now) {
    if (now.year < 1970 || now.year > 2097)
        RaiseError(err::Overflow, "the log's date word holds the years 1970 to 2097, not " +
                                      std::to_string(now.year));
    // 5 March 2024 packs as 54 * 512 + 2 * 32 + 5 = 27717. The year 2098 would give 128 * 512 =
    // 65536, one more than a word can hold.
    return (now.year - 1970) * 512 + (now.month - 1) * 32 + now.day;
}

bool FieldMissing(const std::string& record, int position) {
    return TextSlice(record, position, 4) == "----";
}

int UnsignedField(const std::string& record, int position) {
    // The mask turns a negative parsed value into its unsigned pattern: -1 becomes 65535.
    return static_cast<int>(ParseHexField(record, position)) & 0xFFFF;
}

int GustDirectionByte(const std::string& record) {
    double value = ParseNumber("&H" + TextSlice(record, logpos::GustDirection, 2));
    return Clamp(static_cast<long long>(value), 0, 255);
}

int GustKmh(const std::string& record) {
    return static_cast<int>(RoundToInteger(ParseHexField(record, logpos::Gust) / 10.0f));
}

int GustByte(const std::string& record) { return Clamp(GustKmh(record), 0, 255); }

int HeaderTemperatureByte(const std::string& record, int position) {
    // The offset of 56 lets a byte hold -56 to 199 degrees. A field of -5 tenths rounds down to -1
    // and is stored as 55.
    return Clamp(static_cast<long long>(FloorOf(ParseHexField(record, position) / 10.0f)) + 56, 0,
                 255);
}

int UpdateTemperatureByte(const std::string& record, int position) {
    return Clamp(RoundToInteger(ParseHexField(record, position) / 10.0f) + 56, 0, 255);
}

int HumidityByte(const std::string& record, int position) {
    // Tested before parsing, because 255 must come only from a missing field; real values stop at
    // 254.
    if (FieldMissing(record, position)) return LogMissingByte;
    return Clamp(RoundToInteger(ParseHexField(record, position) / 10.0f), 0, LogMissingByte - 1);
}

int PressureHundredths(const std::string& record) {
    float tenthsMb = static_cast<float>(RoundToInteger(ParseHexField(record, logpos::Pressure)));
    // Multiplying by 10 makes hundredths of a millibar, and 33.8639 millibars are one inch: 10132
    // gives 101320 / 33.8639, rounded to 2992, or 29.92 inches.
    return static_cast<int>(RoundToInteger(tenthsMb * 10.0f / 33.8639f));
}

void AppendByte(std::string& bytes, int value) {
    bytes.push_back(static_cast<char>(static_cast<unsigned char>(value)));
}

void AppendWord(std::string& bytes, int value) {
    AppendByte(bytes, value & 0xFF);
    AppendByte(bytes, (value >> 8) & 0xFF);
}

}  // namespace vtl
