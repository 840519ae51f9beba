// The weather logs of a station directory: the monthly files MMYY.LOG, oldest first, then the
// log in progress.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/WeatherHistory.h"

namespace vtl {

// The names to read, in order: the monthly logs by their month, then `currentLog` when it exists.
std::vector<std::string> LogFileNames(const std::string& stationDir, const std::string& currentLog);

// Appends the samples of one log's bytes. A damaged record does not end the file: reading goes
// on at the next header record (the program writes one at every start and every new day), and
// each damaged stretch becomes a note.
void AddLogSamples(std::string_view bytes, const std::string& name, double temperatureAdjustF,
                   WeatherHistory& history);

}  // namespace vtl
