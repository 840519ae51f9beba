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
    if (FileExists(path) == 0) return std::nullopt;
    try {
        File file(path, File::Mode::Read);
        return file.ReadAll();
    } catch (const VentroloError& error) {
        history.notes.push_back({name, "cannot be read: " + ErrorCodeText(error.Code())});
        return std::nullopt;
    }
}

}  // namespace

WeatherHistory ReadWeatherHistory(const std::string& stationDir) {
    WeatherHistory history;
    ConfigSettings settings;
    settings.LogFileName = DefaultLogName;
    if (FileExists(stationDir + "/Q7WX.CFG") != 0) {
        try {
            if (!ReadConfigFile(stationDir + "/Q7WX.CFG", settings).valid) {
                history.notes.push_back({"Q7WX.CFG", "holds an invalid setting; reading " +
                                                         std::string(DefaultLogName)});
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

    for (const std::string& name : LogFileNames(stationDir, settings.LogFileName)) {
        if (std::optional<std::string> bytes = ReadOptionalFile(stationDir, name, history)) {
            history.logFiles.push_back(name);
            AddLogSamples(*bytes, name, adjustF, history);
        }
    }
    if (std::optional<std::string> text = ReadOptionalFile(stationDir, "WX.HST", history))
        AddDailySummaries(*text, history);
    if (std::optional<std::string> text = ReadOptionalFile(stationDir, "YTD.DAT", history)) {
        history.totals = ParseRainTotals(*text);
        if (!history.totals) history.notes.push_back({"YTD.DAT", "holds no rain totals"});
    }
    return history;
}

}  // namespace vtl
