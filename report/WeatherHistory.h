// What the report pages are made from: every good record of the weather logs as one sample in
// the units the log keeps (handed on as read, never kept), the daily lines of WX.HST, the rain
// totals of YTD.DAT, and a note for every file that could not be read whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vtl {

struct WeatherSample {
    long long when = 0;  // local civil seconds (CivilSeconds)
    bool header = false;
    std::optional<double> outdoorF;  // corrected by the configured temperature adjustment
    std::optional<double> indoorF;
    std::optional<int> gustKmh;
    std::optional<int> gustSector;   // 0-14, 16 (the log's codes)
    std::optional<int> rainToday;    // hundredths of an inch since midnight
    std::optional<int> pressure;     // hundredths of an inch of mercury
    std::optional<int> humidity;     // percent
};

// One WX.HST line.
struct DailySummary {
    long day = 0;  // DaysSinceEpoch
    std::optional<double> highWindMph;
    std::string highWindTime, highWindDirection;
    std::optional<double> highF, lowF;
    std::string highTime, lowTime;
    std::optional<double> rainInches;
};

struct RainTotals {
    double monthHundredths = 0;
    double yearHundredths = 0;
};

struct FileNote {
    std::string file;  // the name within the station directory
    std::string text;
};

struct WeatherHistory {
    std::string stationCall;
    std::vector<std::string> logFiles;     // in the order read
    std::size_t sampleCount = 0;
    std::vector<DailySummary> days;        // in file order
    std::optional<RainTotals> totals;      // YTD.DAT, when it exists
    std::vector<FileNote> notes;
};

// Where the samples go, in record order, file after file. It is told the last sample first
// (the pages are drawn up to it), then given every sample, the last one included.
class SampleSink {
public:
    virtual ~SampleSink() = default;
    virtual void Start(const std::optional<WeatherSample>& last) = 0;
    virtual void Take(const WeatherSample& sample) = 0;
};

// Reads the logs, WX.HST, YTD.DAT and Q7WX.CFG of `stationDir`, the logs' samples into `sink`.
// A file that cannot be read, or only in part, becomes a note; nothing here fails on one bad
// file.
WeatherHistory ReadWeatherHistory(const std::string& stationDir, SampleSink& sink);

}  // namespace vtl
