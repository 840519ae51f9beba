// A heard weather report from the monitored line in TncLine: cut the line to the packet, read
// it with the first format that applies, keep it out when it is the one just taken, then
// record it in both tables, on the screen, in the traffic count and in BEACON.LOG.
#include "aprs/HeardWeather.h"

#include <algorithm>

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

// The table keeps 16-bit integers.
int WholeValue(const std::string& text) {
    return static_cast<int>(
        std::clamp<long long>(RoundToInteger(ParseNumber(text)), -32768, 32767));
}

// Cuts the line to the packet: the comment after a late first blank and any TNC prompts in
// front. False when nothing of a packet is left.
bool CutToPacket(std::string& line) {
    const int blank = TextFind(line, " ");
    if (blank > CutAfterBlankBeyond) line = TextHead(line, blank);
    while (TextFind(line, "cmd:") > 0) {
        line = TextSlice(line, 5);
        if (line.size() < GuardCallLength) return false;
    }
    return TextFind(line, ">") > 0;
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
    if (TextFind(line, ">") < 3) return;
    if (!CutToPacket(line)) return;
    const std::string source = TextHead(line, TextFind(line, ">") - 1);

    std::optional<WxReport> read = ReadWxReport(line, ClockReportTime(program));
    if (!read || IsDuplicate(heard, source, read->time)) return;
    WxReport& report = *read;
    if (report.guardAtOnce) HoldGuard(heard, source, report.time);

    UpdateHeardWxExtremes(heard, source, WholeValue(report.Temp), WholeValue(report.Wind),
                          report.time);
    // Implausibly hot: only the extremes have it.
    if (ParseNumber(report.Temp) > HighestTemp) return;

    SettlePressure(report, line);
    SettleHumidity(report);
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
