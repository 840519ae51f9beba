// A heard weather report from a monitored line: the packet's information field read with the
// format its data type names, kept out when it is the one just taken, then recorded in both
// tables, on the screen, in the traffic count and in BEACON.LOG.
#include "aprs/HeardWeather.h"

#include <algorithm>

#include "aprs/BeaconLog.h"
#include "aprs/HeardWxScreenLine.h"
#include "aprs/HeardWxTables.h"
#include "aprs/TncLineValue.h"
#include "aprs/WxReport.h"
#include "program/Program.h"
#include "util/DateTimeText.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int GuardCallLength = 4;
constexpr int PlaceNameLength = 15;
constexpr double HighestTemp = 200;

// The raw formats carry no time: day of the month, hours and minutes of reception.
std::string ClockReportTime(const Program& program) {
    const LocalTime now = program.clock.Now();
    const std::string date = DateText(now);
    const std::string time = TimeText(now);
    return TextSlice(date, 4, 2) + TextHead(time, 2) + TextSlice(time, 4, 2);
}

// The table keeps 16-bit integers; a value the sender did not have is none.
std::optional<int> WholeValue(const std::string& text) {
    if (text.empty() || IsMissingValue(text)) return std::nullopt;
    return static_cast<int>(
        std::clamp<long long>(RoundToInteger(ParseNumber(text)), -32768, 32767));
}

// The day's highest wind is the stronger of the sustained wind and the gust.
std::optional<int> PeakWind(const WxReport& report) {
    std::optional<int> wind = WholeValue(report.Wind);
    std::optional<int> gust = WholeValue(report.Gust);
    if (!wind) return gust;
    return gust ? std::max(*wind, *gust) : wind;
}

bool IsDuplicate(const HeardWeatherData& heard, const std::string& source,
                 const std::string& time) {
    return TextTail(source, GuardCallLength) == heard.LastWxReportCall &&
           time == heard.LastWxReportTime;
}

void HoldGuard(HeardWeatherData& heard, const std::string& source, const std::string& time) {
    heard.LastWxReportCall = TextTail(source, GuardCallLength);
    heard.LastWxReportTime = time;
}

void CountWxReport(TrafficTableData& traffic, const std::string& call) {
    for (int i = 1; i <= TrafficTableSize; ++i) {
        if (traffic.entries[i].Call == call) {
            traffic.entries[i].WxReportCount += 1;
            return;
        }
    }
}

std::string PlaceNames(const FunctionKeyData& keys, const std::string& call) {
    std::string names;
    for (int i = 1; i <= LocationNamesSize - 1; ++i) {
        const LocationName& location = keys.LocationNames[i];
        if (location.Call == call) names += "    " + TextHead(location.Place, PlaceNameLength);
    }
    return names;
}

}  // namespace

HeardReport ParseWeatherReport(Program& program, const TncLineValue& line) {
    HeardWeatherData& heard = program.HeardWeather;
    // During a WxNode connection the lines are the connected station's text.
    if (program.StationConnected == 1 || !line.behindPrompts) return HeardReport::None;
    // The fields are read from the whole packet: blanks are values ("g   " is no gust).
    const PacketParts& packet = *line.behindPrompts;
    std::optional<WxReport> read = ReadWxReport(packet.information, ClockReportTime(program));
    if (!read) return HeardReport::None;
    const std::string& source = packet.source;
    if (IsDuplicate(heard, source, read->time)) return HeardReport::Taken;
    WxReport& report = *read;
    if (report.guardAtOnce) HoldGuard(heard, source, report.time);

    UpdateHeardWxExtremes(heard, source, WholeValue(report.Temp), PeakWind(report), report.time);
    // Implausibly hot: only the extremes have it.
    if (ParseNumber(report.Temp) > HighestTemp) return HeardReport::Taken;

    ShowHeardWxReport(program, source, report);
    AddHeardWxLine(heard, HeardWxLineText(source, report));
    CountWxReport(program.TrafficTable, source);
    heard.HeardWxLines[1] += PlaceNames(program.FunctionKeys, source);

    HeardReport outcome = HeardReport::Taken;
    if (program.BeaconLogOn != 0) {
        std::string logged = line.reportText;
        std::erase(logged, '\r');
        AppendToBeaconLog(program.paths.File("BEACON.LOG"), logged);
        outcome = HeardReport::Logged;
    }
    HoldGuard(heard, source, report.time);
    return outcome;
}

}  // namespace vtl
