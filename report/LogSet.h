// The weather logs of a station directory: the monthly files MMYY.LOG, oldest first, then the
// log in progress.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report/WeatherHistory.h"

namespace vtl {

// The names to read, in order: the monthly logs by their month, then `currentLog` when it exists.
std::vector<std::string> LogFileNames(const std::string& stationDir, const std::string& currentLog);

// Where a log's samples go, in record order.
using SampleTaker = std::function<void(const WeatherSample&)>;

// The reader is given this many bytes at a time from a header record on; a stretch between
// two headers that is longer gets as much as it needs.
inline constexpr std::size_t LogWindowBytes = 32 * 1024;

// Hands on the samples of one log's bytes, holding only the rows of one window at a time;
// returns the most rows it held at once. A damaged record does not end the file: reading goes
// on at the next header record (the program writes one at every start and every new day), and
// each damaged stretch becomes a note.
std::size_t ReadLogSamples(std::string_view bytes, const std::string& name,
                           double temperatureAdjustF, const SampleTaker& take,
                           std::vector<FileNote>& notes, std::size_t windowBytes = LogWindowBytes);

}  // namespace vtl
