/*
 * Lists a station directory's logs in reading order and turns the bytes of one log into weather
 * samples. ReadLogSamples moves a window over the bytes, has ReadWeatherLog parse it, and passes
 * the rows that have a time through SampleOf to the caller's function. While a window ends before
 * the bytes do, the next one starts at the last header record found in it. At damage, NextHeader
 * looks for the place to resume, and the stretch left out goes into the notes.
 */
#include "report/LogSet.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "records/LogFields.h"
#include "records/LogReader.h"
#include "util/CivilDays.h"
#include "util/FileUtil.h"

namespace vtl {

namespace {

struct MonthlyLog {
    int year = 0, month = 0;
    std::string name;
};

// "0198.LOG" is January 1998; two-digit years from 70 on are 19xx, the others 20xx (the log's
// dates run from 1970 to 2097).
std::optional<MonthlyLog> ParseMonthlyName(const std::string& name) {
    // The length is tested first, which keeps substr(4) and the digit loop inside the string. The
    // comparison is case-sensitive: "0198.log" is not a monthly log.
    if (name.size() != 8 || name.substr(4) != ".LOG") return std::nullopt;
    for (int i = 0; i < 4; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    int month = std::stoi(name.substr(0, 2)), yy = std::stoi(name.substr(2, 2));
    if (month < 1 || month > 12) return std::nullopt;
    // "1270.LOG" gives December 1970, "0169.LOG" January 2069.
    return MonthlyLog{yy >= 70 ? 1900 + yy : 2000 + yy, month, name};
}

// Where the reader could start again after damage: a header record it accepts.
std::optional<std::size_t> NextHeader(std::string_view bytes, std::size_t from) {
    // A chance match of the kind byte is turned down by the marker byte or by the trial parse, and
    // the search goes on one byte later. The marker is tested first because it costs far less than
    // a parse.
    for (std::size_t at = from; at + LogHeaderSize <= bytes.size(); ++at) {
        at = bytes.find(static_cast<char>(LogHeaderKind), at);
        if (at == std::string_view::npos || at + LogHeaderSize > bytes.size()) break;
        if (static_cast<unsigned char>(bytes[at + 5]) != LogHeaderMarker) continue;
        LogReadResult probe = ReadWeatherLog(bytes.substr(at, LogHeaderSize));
        if (probe.Complete() && probe.rows.size() == 1) return at;
    }
    return std::nullopt;
}

// The caller must have checked that row.when is set, since it is dereferenced here. The adjustment
// is subtracted: with adjustF at 1.5, a logged 70 becomes 68.5.
WeatherSample SampleOf(const LogRow& row, double adjustF) {
    const LogValues& v = row.values;
    WeatherSample s;
    s.when = CivilSeconds(*row.when);
    s.header = row.header;
    if (v.outdoorF) s.outdoorF = *v.outdoorF - adjustF;
    if (v.indoorF) s.indoorF = *v.indoorF - adjustF;
    s.gustKmh = v.gustKmh;
    s.gustSector = v.gustSector;
    s.rainToday = v.rainToday;
    s.pressure = v.pressureHundredths;
    s.humidity = v.humidity;
    return s;
}

}  // namespace

std::vector<std::string> LogFileNames(const std::string& stationDir, const std::string& currentLog) {
    std::vector<MonthlyLog> monthly;
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(stationDir, ec)) {
        std::string name = entry.path().filename().string();
        // The current log may itself have a monthly name; without this test it would be listed
        // twice.
        if (name == currentLog) continue;
        if (std::optional<MonthlyLog> log = ParseMonthlyName(name)) monthly.push_back(*log);
    }
    // Sorting by name would put 0198.LOG before 1297.LOG, as the month comes first in it.
    std::sort(monthly.begin(), monthly.end(), [](const MonthlyLog& a, const MonthlyLog& b) {
        return a.year != b.year ? a.year < b.year : a.month < b.month;
    });
    std::vector<std::string> names;
    for (const MonthlyLog& log : monthly) names.push_back(log.name);
    if (FileExists(stationDir + "/" + currentLog) != 0) names.push_back(currentLog);
    return names;
}

// windowBytes must be above zero, because a window of zero would stay zero when doubled.
std::size_t ReadLogSamples(std::string_view bytes, const std::string& name, double adjustF,
                           const SampleTaker& take, std::vector<FileNote>& notes,
                           std::size_t windowBytes) {
    std::size_t start = 0, window = windowBytes, mostRows = 0;
    long untimed = 0;
    auto hand = [&](const std::vector<LogRow>& rows, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (rows[i].when) {
                take(SampleOf(rows[i], adjustF));
            } else {
                ++untimed;
            }
        }
    };
    while (start < bytes.size()) {
        const std::size_t size = std::min(window, bytes.size() - start);
        // At the end of the bytes there is nothing more to widen the window with, so an error
        // there counts as damage, not as a cut record.
        const bool toTheEnd = start + size == bytes.size();
        LogReadResult result = ReadWeatherLog(bytes.substr(start, size));
        mostRows = std::max(mostRows, result.rows.size());
        // A record the window's end may have cut is read again from the last header, where the
        // reader starts afresh.
        if (!toTheEnd && (result.Complete() ||
                          static_cast<std::size_t>(result.errorOffset) + LogHeaderSize > size)) {
            // A header at offset 0 is the one this window began with; starting again there would
            // make no progress, so the search wants a later one.
            std::size_t last = result.rows.size();
            while (last > 0 && !(result.rows[last - 1].header && result.rows[last - 1].offset > 0))
                --last;
            if (last == 0) {
                // No row of this window has been handed on yet, so reading it again from the same
                // start at twice the size repeats no sample.
                window *= 2;
                continue;
            }
            // The header row itself is held back, as it becomes the first row of the next window.
            hand(result.rows, last - 1);
            start += static_cast<std::size_t>(result.rows[last - 1].offset);
            window = windowBytes;
            continue;
        }
        // The rows before the damage are good and are handed on before the skip.
        hand(result.rows, result.rows.size());
        if (result.Complete()) break;
        // With start at 40000 and an error offset of 120, the note says byte 40120.
        std::size_t bad = start + static_cast<std::size_t>(result.errorOffset);
        // The reader counts from where this piece began; the note counts from the file's start.
        std::string what = result.error.substr(0, result.error.rfind(" at byte "));
        std::string text = what + " at byte " + std::to_string(bad);
        // Searching from one byte past the damage makes start grow with each pass, so the loop
        // ends.
        std::optional<std::size_t> next = NextHeader(bytes, bad + 1);
        if (!next) {
            text += ": damaged tail, the last " + std::to_string(bytes.size() - bad) +
                    " bytes were not read";
            notes.push_back({name, text});
            break;
        }
        text += ": " + std::to_string(*next - bad) +
                " bytes skipped, reading went on at the header record at byte " +
                std::to_string(*next);
        notes.push_back({name, text});
        start = *next;
        window = windowBytes;
    }
    if (untimed > 0)
        notes.push_back({name, std::to_string(untimed) +
                                   " records before the first header record carry no "
                                   "time and were left out"});
    return mostRows;
}

}  // namespace vtl
