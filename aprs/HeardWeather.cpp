// A heard weather report from the monitored line in TncLine: the packet's information field
// read with the format its data type names, kept out when it is the one just taken, then
// recorded in both tables, on the screen, in the traffic count and in BEACON.LOG.
#include "aprs/HeardWeather.h"

#include <algorithm>

#include "aprs/AprsPacket.h"
#include "aprs/BeaconLog.h"
#include "aprs/HeardWxScreenLine.h"
#include "aprs/HeardWxTables.h"
#include "aprs/WxReport.h"
#include "program/Program.h"
#include "util/DateTimeText.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int CutAfterBlankBeyond = 20;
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

// TNC prompts in front of the packet go. False when nothing of a packet is left.
bool RemovePrompts(std::string& line) {
    while (TextFind(line, "cmd:") > 0) {
        line = TextSlice(line, 5);
        if (line.size() < GuardCallLength) return false;
    }
    return TextFind(line, ">") > 0;
}

// The line the later checks and BEACON.LOG see: cut after a late first blank (the comment),
// without the prompts.
void CutToPacket(std::string& line) {
    const int blank = TextFind(line, " ");
    if (blank > CutAfterBlankBeyond) line = TextHead(line, blank);
    RemovePrompts(line);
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

void ParseWeatherReport(Program& program) {
    HeardWeatherData& heard = program.HeardWeather;
    std::string& line = program.TncLine;
    // During a WxNode connection the lines are the connected station's text.
    if (program.StationConnected == 1 || TextFind(line, ">") < 3) return;
    // The fields are read from the whole packet: blanks are values ("g   " is no gust).
    std::string whole = line;
    if (!RemovePrompts(whole)) return;
    const std::optional<AprsPacket> packet = ReadAprsPacket(whole);
    if (!packet) return;
    std::optional<WxReport> read = ReadWxReport(packet->info, ClockReportTime(program));
    if (!read) return;
    CutToPacket(line);
    const std::string& source = packet->source;
    if (IsDuplicate(heard, source, read->time)) return;
    WxReport& report = *read;
    if (report.guardAtOnce) HoldGuard(heard, source, report.time);

    UpdateHeardWxExtremes(heard, source, WholeValue(report.Temp), PeakWind(report), report.time);
    // Implausibly hot: only the extremes have it.
    if (ParseNumber(report.Temp) > HighestTemp) return;

    ShowHeardWxReport(program, source, report);
    AddHeardWxLine(heard, HeardWxLineText(source, report));
    CountWxReport(program.TrafficTable, source);
    heard.HeardWxLines[1] += PlaceNames(program.FunctionKeys, source);

    if (program.BeaconLogOn != 0) {
        std::erase(line, '\r');
        AppendToBeaconLog(program.paths.File("BEACON.LOG"), line);
    }
    HoldGuard(heard, source, report.time);
}

}  // namespace vtl
