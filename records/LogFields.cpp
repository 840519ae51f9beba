/*
 * Converts readings, times and dates to the numbers the binary log stores, and appends them to a
 * byte string. Absent values become 0 or a missing marker, and the byte converters clamp before
 * returning. AppendByte itself keeps only the low eight bits, so range must be settled before it
 * is called.
 */
#include "records/LogFields.h"

#include <algorithm>

#include "util/Error.h"
#include "util/Numbers.h"

namespace vtl {

namespace {
int Clamp(long long value, int low, int high) {
    return static_cast<int>(std::clamp<long long>(value, low, high));
}
}  // namespace

int DirectionSector(int directionByte) {
    // North straddles the wrap of the byte, so both ends of the range give sector 0.
    if (directionByte <= 8 || directionByte >= 249) return 0;
    // Byte 100 gives 91 / 16 + 1 = 6; bytes 233 to 248 compute as 15 and are stored as 16.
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
    // 15 March 1995 packs as 25 * 512 + 2 * 32 + 15 = 12879. Year 2098 would need 128 * 512 =
    // 65536, too large for a word.
    return (now.year - 1970) * 512 + (now.month - 1) * 32 + now.day;
}

int UnsignedValue(const std::optional<int>& value) { return value.value_or(0) & 0xFFFF; }

int GustDirectionByte(const StationReading& reading) {
    return Clamp(reading.gustDirectionByte.value_or(0), 0, 255);
}

int GustKmh(const StationReading& reading) {
    return static_cast<int>(RoundToInteger(ValueOrZero(reading.gustSpeedTenthsKmh) / 10.0f));
}

int GustByte(const StationReading& reading) { return Clamp(GustKmh(reading), 0, 255); }

int HeaderTemperatureByte(const std::optional<int>& tenthsF) {
    return Clamp(static_cast<long long>(FloorOf(ValueOrZero(tenthsF) / 10.0f)) + 56, 0, 255);
}

int UpdateTemperatureByte(const std::optional<int>& tenthsF) {
    // 726 tenths gives 73 + 56 = 129 here, but 128 in the header, which rounds down.
    return Clamp(RoundToInteger(ValueOrZero(tenthsF) / 10.0f) + 56, 0, 255);
}

int HumidityByte(const std::optional<int>& tenthsPercent) {
    if (!tenthsPercent) return LogMissingByte;
    return Clamp(RoundToInteger(ValueOrZero(tenthsPercent) / 10.0f), 0, LogMissingByte - 1);
}

int PressureHundredths(const StationReading& reading) {
    float tenthsMb = static_cast<float>(RoundToInteger(ValueOrZero(reading.pressureTenthsMb)));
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
