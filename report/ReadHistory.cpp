/*
 * Gathers what the report needs from a station directory: settings, log samples, daily summaries
 * and rain totals. The logs are read twice, first from the newest back to find the last sample,
 * which sink.Start receives, then from the oldest on, with each sample going to sink.Take. The
 * samples are counted but not kept here. Files that exist but cannot be read become notes in the
 * history, and the reading goes on without them.
 */
#include <map>

#include "config/LoadConfig.h"
#include "program/Settings.h"
#include "util/FileText.h"
#include "report/DailyFiles.h"
#include "report/LogSet.h"
#include "report/WeatherHistory.h"
#include "util/Error.h"
#include "util/File.h"
#include "util/FileUtil.h"

namespace vtl {

namespace {

constexpr const char* DefaultLogName = "WX.LOG";

// The whole file, or nothing with a note when it exists but cannot be read.
std::optional<std::string> ReadOptionalFile(const std::string& dir, const std::string& name,
                                            WeatherHistory& history) {
    std::string path = dir + "/" + name;
    // A missing file is no trouble and leaves no note.
    if (FileExists(path) == 0) return std::nullopt;
    try {
        File file(path, File::Mode::Read);
        return file.ReadAll();
    } catch (const VentroloError& error) {
        history.notes.push_back({name, "cannot be read: " + ErrorCodeText(error.Code())});
        return std::nullopt;
    }
}

// The last sample of the logs: that of the last log holding one. Each log read is kept to the
// size it had, so that the second reading sees the same records though the program appends.
std::optional<WeatherSample> LastSample(const std::string& dir, const std::vector<std::string>& logs,
                                        double adjustF, std::map<std::string, std::size_t>& sizes) {
    // Going backwards, the search stops at the first log that yields a sample, which spares
    // parsing the older ones.
    for (auto name = logs.rbegin(); name != logs.rend(); ++name) {
        std::string bytes;
        try {
            bytes = File(dir + "/" + *name, File::Mode::Read).ReadAll();
        } catch (const VentroloError&) {
            continue;  // the second reading notes it
        }
        // The size is kept even if the log turns out to hold no sample. Older logs that the search
        // does not reach get no entry and are later read in full.
        sizes[*name] = bytes.size();
        std::optional<WeatherSample> last;
        // The second reading reports the same damage, so these notes are dropped to avoid listing
        // it twice.
        std::vector<FileNote> ignored;
        ReadLogSamples(bytes, *name, adjustF, [&](const WeatherSample& s) { last = s; }, ignored);
        if (last) return last;
    }
    return std::nullopt;
}

}  // namespace

// The sink gets one Start, before the first Take, and an empty optional if no log holds a sample.
// TempCorrection counts tenths of a degree, so 15 becomes an adjustF of 1.5.
WeatherHistory ReadWeatherHistory(const std::string& stationDir, SampleSink& sink) {
    WeatherHistory history;
    ConfigSettings settings;
    settings.LogFileName = DefaultLogName;
    if (FileExists(stationDir + "/Q7WX.CFG") != 0) {
        try {
            if (!ReadConfigFile(stationDir + "/Q7WX.CFG", settings).valid) {
                history.notes.push_back({"Q7WX.CFG", "holds an invalid setting; reading " +
                                                         std::string(DefaultLogName)});
                // After an invalid setting just the log name goes back to the default; the other
                // settings stay as the read left them. After an exception, below, they are all
                // reset.
                settings.LogFileName = DefaultLogName;
            }
            std::string call = settings.MyCall;
            while (!call.empty() && call.back() == ' ') call.pop_back();
            if (call != "MYCALL") history.stationCall = FileText(call);
        } catch (const VentroloError& error) {
            history.notes.push_back({"Q7WX.CFG", "cannot be read (" + ErrorCodeText(error.Code()) +
                                                     "); reading " + DefaultLogName});
            settings = ConfigSettings();
            settings.LogFileName = DefaultLogName;
        }
    }
    // The log keeps the station's own temperatures; the screen shows them adjusted.
    const double adjustF = settings.TempCorrection / 10.0;

    const std::vector<std::string> logs = LogFileNames(stationDir, settings.LogFileName);
    std::map<std::string, std::size_t> sizes;
    sink.Start(LastSample(stationDir, logs, adjustF, sizes));
    for (const std::string& name : logs) {
        if (std::optional<std::string> bytes = ReadOptionalFile(stationDir, name, history)) {
            history.logFiles.push_back(name);
            std::string_view read = *bytes;
            // If the first reading saw 1000 bytes and the file now has 1200, the last 200 are left
            // out. Otherwise samples could follow the one that Start was told is the last.
            if (auto size = sizes.find(name); size != sizes.end() && size->second < read.size())
                read = read.substr(0, size->second);
            ReadLogSamples(read, name, adjustF,
                           [&](const WeatherSample& s) {
                               ++history.sampleCount;
                               sink.Take(s);
                           },
                           history.notes);
        }
    }
    if (std::optional<std::string> text = ReadOptionalFile(stationDir, "WX.HST", history))
        AddDailySummaries(*text, history);
    if (std::optional<std::string> text = ReadOptionalFile(stationDir, "YTD.DAT", history)) {
        // The totals stay unset when the text cannot be parsed, and the note says why they are
        // absent.
        history.totals = ParseRainTotals(*text);
        if (!history.totals) history.notes.push_back({"YTD.DAT", "holds no rain totals"});
    }
    return history;
}

}  // namespace vtl
