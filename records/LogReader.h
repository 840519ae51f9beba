// Reading the binary weather log back: every record as the full set of values it stands for.
// An update record holds only what changed, so its values are those of the header and of the
// records before it with its own groups laid over them. It holds no time either: its row gets
// the nominal time of its cycle (the first five-minute mark after the header, then 300 s on).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/DateTimeText.h"

namespace vtl {

struct LogValues {
    std::optional<int> gustSector;
    std::optional<int> gustKmh;
    std::optional<int> outdoorF;
    std::optional<int> indoorF;
    std::optional<int> rainToday;           // hundredths of an inch
    std::optional<int> longTermRain;        // hundredths of an inch, from headers only
    std::optional<int> pressureHundredths;  // inHg x 100; empty when the station had none
    std::optional<int> humidity;            // percent; empty when the station had none
    std::optional<int> secondHumidity;
};

struct LogRow {
    bool header = false;
    long offset = 0;  // of the record's first byte
    int mask = 0;     // of an update record
    // Date and time of a header; the nominal time of an update; unset before the first header.
    std::optional<LocalTime> when;
    LogValues values;
};

struct LogReadResult {
    std::vector<LogRow> rows;  // every good record up to the first bad one
    std::string error;         // empty when the whole log was read
    long errorOffset = -1;
    bool Complete() const { return error.empty(); }
};

LogReadResult ReadWeatherLog(std::string_view bytes);

// How a row's date is written: the program's own MM-DD-YYYY, or ISO 8601's YYYY-MM-DD.
enum class LogDateStyle { Program, Iso };

std::string LogCsvHeader();  // with its line end
std::string LogCsvLine(const LogRow& row, LogDateStyle dates = LogDateStyle::Program);

}  // namespace vtl
