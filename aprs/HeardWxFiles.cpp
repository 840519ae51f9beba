// TBEACON.VTL (the report lines) and RBEACON.VTL (today's extremes per station) across runs.
#include <algorithm>

#include "aprs/HeardWeather.h"
#include "program/Program.h"
#include "program/KeptWrites.h"
#include "util/File.h"
#include "util/FileText.h"
#include "util/Numbers.h"

namespace vtl {

// Each line is read whole: a place name may hold a comma, which would split a record field.
// The empty line that ends the lines is counted, as the shifting of the table expects.
void LoadHeardWxLines(Program& program, const std::string& path) {
    HeardWeatherData& heard = program.HeardWeather;
    std::fill(heard.HeardWxLines.begin(), heard.HeardWxLines.end(), std::string());
    if (path.empty()) {
        heard.HeardWxLineCount = 1;
        return;
    }
    heard.HeardWxLineCount = 0;
    File file(path, File::Mode::Read);
    while (heard.HeardWxLineCount < HeardWxSize && !file.AtEnd()) {
        std::string line = ReadLine(file);
        heard.HeardWxLineCount += 1;
        heard.HeardWxLines[heard.HeardWxLineCount] = line;
        if (line.empty()) break;
    }
}

void SaveHeardWxLines(Program& program) {
    std::string contents;
    for (int i = 1; i <= HeardWxSize; ++i) {
        const std::string& line = program.HeardWeather.HeardWxLines[i];
        if (!line.empty()) contents += FileText(line) + "\r\n";
    }
    ReplaceTableFile(program, program.paths.File("TBEACON.VTL"), contents);
}

void ClearHeardWxExtremes(Program& program) {
    HeardWeatherData& heard = program.HeardWeather;
    std::fill(heard.HeardWxExtremes.begin(), heard.HeardWxExtremes.end(), HeardWxExtremesEntry{});
    heard.HeardWxExtremesCount = 0;
}

void LoadHeardWxExtremes(Program& program, const std::string& path) {
    ClearHeardWxExtremes(program);
    HeardWeatherData& heard = program.HeardWeather;
    File file(path, File::Mode::Read);
    while (heard.HeardWxExtremesCount < HeardWxSize && !OnlyLineEndsLeft(file)) {
        HeardWxExtremesEntry entry;
        entry.Call = ReadTextField(file);
        entry.LowTemp = ReadIntegerField(file);
        entry.LowTime = ReadTextField(file);
        entry.HighTemp = ReadIntegerField(file);
        entry.HighTime = ReadTextField(file);
        entry.MaxWind = ReadIntegerField(file);
        entry.MaxWindTime = ReadTextField(file);
        // Counted only once whole: a record cut short leaves the stations before it.
        heard.HeardWxExtremesCount += 1;
        heard.HeardWxExtremes[heard.HeardWxExtremesCount] = entry;
    }
}

// An empty table keeps the file of the last run.
void SaveHeardWxExtremes(Program& program) {
    const HeardWeatherData& heard = program.HeardWeather;
    if (heard.HeardWxExtremes[1].Call.empty()) return;
    std::string contents;
    for (int i = 1; i <= HeardWxSize; ++i) {
        const HeardWxExtremesEntry& e = heard.HeardWxExtremes[i];
        if (e.Call.empty()) continue;
        contents += RecordLine(
            {e.Call, e.LowTemp, e.LowTime, e.HighTemp, e.HighTime, e.MaxWind, e.MaxWindTime});
    }
    ReplaceTableFile(program, program.paths.File("RBEACON.VTL"), contents);
}

}  // namespace vtl
