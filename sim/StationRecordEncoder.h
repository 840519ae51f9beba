// The complete record as text: the 112 fields of a record and the line the station sends for
// them ("&CR&", the fields, CR LF: 454 characters). Positions are those of station/StationRecordLayout.h.
// Also the short line of another output mode, for a station switched away from complete
// records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sim/SimWeather.h"
#include "sim/StationMemory.h"

namespace vtl {

inline constexpr int StationLineLength = 454;

class StationFields {
public:
    StationFields();  // every field "0000"

    void SetValue(int position, int value);  // four hex digits, 16-bit two's complement
    void SetByte(int position, int value);   // two hex digits
    // Raw characters ("----" for a missing sensor); positions 6 to 453 only.
    void SetText(int position, std::string_view text);
    std::string Text(int position, int count = 4) const;

    std::string Line() const;

private:
    std::string fields_;
};

// The record of a reading and of what the station remembers, at the station's day and
// minute (the clock field).
StationFields EncodeStationRecord(const WeatherReading& reading, const StationMemory& memory,
                                  std::int64_t today, int minute);

// The fields a station without a barometer or without a humidity sensor sends as "----".
void MarkPressureMissing(StationFields& fields);
void MarkHumidityMissing(StationFields& fields);

// A line of another output mode: "!!" and twelve short fields, CR LF.
std::string EncodeOtherModeLine(const WeatherReading& reading, int rainToday);

}  // namespace vtl
