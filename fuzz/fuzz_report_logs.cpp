// What the report reads: a weather log, WX.HST and YTD.DAT from one input (the first two bytes
// give the log's length, the third where WX.HST ends, the fourth the temperature adjustment).
// No record gives two samples, a damaged stretch becomes a note, never a stop, and reading a
// small window at a time gives what reading the log whole gives.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/DailyFiles.h"
#include "report/LogSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::size_t logLength = (data[0] | data[1] << 8) % (input.size() + 1);
    const std::string_view log = input.substr(0, logLength), rest = input.substr(logLength);
    const std::size_t dailyLength = data[2] * rest.size() / 256;
    const std::string daily(rest.substr(0, dailyLength)), totals(rest.substr(dailyLength));

    vtl::WeatherHistory history;
    const double adjustF = data[3] / 10.0 - 12.8;
    std::vector<long long> whole, windowed;
    vtl::ReadLogSamples(log, "WX.LOG", adjustF, [&](const vtl::WeatherSample& s) { whole.push_back(s.when); },
                        history.notes, log.size() + 1);
    if (whole.size() > log.size()) __builtin_trap();
    if (history.notes.size() > log.size()) __builtin_trap();
    std::vector<vtl::FileNote> notes;
    vtl::ReadLogSamples(log, "WX.LOG", adjustF, [&](const vtl::WeatherSample& s) { windowed.push_back(s.when); },
                        notes, 20);
    if (windowed != whole || notes.size() != history.notes.size()) __builtin_trap();
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (notes[i].text != history.notes[i].text) __builtin_trap();
    vtl::AddDailySummaries(daily, history);
    if (history.days.size() > daily.size()) __builtin_trap();
    history.totals = vtl::ParseRainTotals(totals);
    return 0;
}
