/*
 * Keeps the extremes per station and the list of newest report lines, both filled from entry 1 and
 * held to the same size. A report is first laid out as text in columns; a line is then pushed in
 * at the front of the list.
 */
#include "aprs/HeardWxTables.h"

#include <algorithm>

#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

std::string PaddedTo(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

void UpdateHeardWxExtremes(HeardWeatherData& heard, const std::string& call,
                           std::optional<int> temp, std::optional<int> wind,
                           const std::string& time) {
    for (int i = 1; i <= heard.HeardWxExtremesCount; ++i) {
        HeardWxExtremesEntry& entry = heard.HeardWxExtremes[i];
        if (entry.Call != call) continue;
        // Strict comparisons keep the time a value was first reached: a second 70 leaves the
        // earlier time of the high alone.
        if (temp && entry.HighTemp < *temp) {
            entry.HighTemp = *temp;
            entry.HighTime = time;
        }
        if (temp && entry.LowTemp > *temp) {
            entry.LowTemp = *temp;
            entry.LowTime = time;
        }
        if (wind && entry.MaxWind < *wind) {
            entry.MaxWind = *wind;
            entry.MaxWindTime = time;
        }
        return;
    }
    if (!temp) return;
    heard.HeardWxExtremesCount = std::min(heard.HeardWxExtremesCount + 1, HeardWxSize);
    // The first temperature is both high and low. A missing wind enters as 0, which a later wind
    // above 0 replaces.
    heard.HeardWxExtremes[heard.HeardWxExtremesCount] = {call,  *temp,          time, *temp,
                                                         time,  wind.value_or(0), time};
}

std::string HeardWxLineText(const std::string& call, const WxReport& report) {
    const std::string pressure =
        report.Pressure == "..." ? " .... " : TextHead(NumberText(report.PressureInHg), 6);
    const std::string humidity =
        report.Humidity.starts_with("..") ? "" : NumberText(ParseNumber(report.Humidity));
    return report.time + "   " + PaddedTo(call, 10) + report.Direction + " " +
           TextTail(report.Wind, 3) + "   " + report.Temp + "     " + pressure + "    " +
           report.Rain + "     " + TextHead(PaddedTo(humidity, 3), 6);
}

void AddHeardWxLine(HeardWeatherData& heard, const std::string& line) {
    heard.HeardWxLineCount = std::min(heard.HeardWxLineCount + 1, HeardWxSize);
    auto lines = heard.HeardWxLines.begin();
    std::move_backward(lines + 1, lines + heard.HeardWxLineCount,
                       lines + heard.HeardWxLineCount + 1);
    heard.HeardWxLines[1] = line;
}

}  // namespace vtl
