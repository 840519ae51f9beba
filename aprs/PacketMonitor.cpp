// Monitor lines in the TNC's format "SOURCE>DEST,DIGI1,DIGI2*,...:info": the sender and the
// digipeater that relayed the packet (the one marked "*") are counted in the traffic table.
#include "aprs/PacketMonitor.h"

#include "program/Program.h"
#include "util/CallSign.h"
#include "util/DateTimeText.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int MaxCallLength = 9;

std::string WithoutStars(std::string text) {
    std::erase(text, '*');
    return text;
}

// The first element of the path that ends with "*"; elements are dropped from the left while
// more than one character remains.
std::string RelayingDigipeater(std::string path) {
    if (path.find('*') == std::string::npos) return {};
    for (;;) {
        std::size_t comma = path.find(',');
        std::string element = path.substr(0, comma);
        if (!element.empty() && element.back() == '*') return WithoutStars(element);
        if (comma == std::string::npos) return {};
        path.erase(0, comma + 1);
        if (path.size() <= 1) return {};
    }
}

std::string HeardTime(Program& program) { return TextHead(TimeText(program.clock.Now()), 5); }

}  // namespace

void MonitorLine(Program& program) {
    // While a station is connected the lines are its own text, not monitored packets.
    if (program.StationConnected == 1) return;
    // The weather parser may change TncLine; everything here looks at the line as it arrived.
    const std::string line = program.TncLine;
    int headerEnd = TextFind(line, ":");
    int sourceEnd = TextFind(line, ">");
    if (sourceEnd < 3 || headerEnd < 2) return;
    std::string source = TextHead(line, sourceEnd - 1);
    if (source.size() > MaxCallLength) return;
    if (source.back() == '*') source.pop_back();
    if (source[0] < 'A' || source[0] > 'Z') return;

    std::string header = TextHead(line, headerEnd - 1);
    if (TextFind(header, "/") > 0) header = TextHead(header, static_cast<int>(header.size()) - 2);
    std::string path = TextSlice(header, static_cast<int>(source.size()) + 2);

    MonitoredPacket packet{line, source, RelayingDigipeater(path)};
    // Only stations are counted: a relay by an alias (WIDE2-1, RELAY, TCPIP) still makes the
    // packet a relayed one, but the alias is no station heard.
    CountStation(program, WithoutStars(source), packet);
    if (!packet.digipeater.empty() && packet.digipeater.size() <= MaxCallLength &&
        IsStationCall(packet.digipeater)) {
        CountStation(program, packet.digipeater, packet);
    }
}

void CountStation(Program& program, const std::string& call, const MonitoredPacket& packet) {
    TrafficTableData& table = program.TrafficTable;
    const std::string now = HeardTime(program);
    const bool direct = packet.digipeater.empty();
    const bool gps = TextFind(packet.line, ":$G") > 0;
    for (int i = 1; i <= TrafficTableSize; ++i) {
        TrafficEntry& entry = table.entries[i];
        if (entry.Call != call) continue;
        entry.PacketCount += 1;
        entry.LastHeard = now;
        if (direct) entry.HeardMark = 1;
        // Only the sender's own GPS sentence, heard without a relay, marks it "#".
        if (direct && gps && entry.Call == packet.source) entry.HeardMark = 2;
        return;
    }
    // A full table gives up the station heard longest ago.
    if (table.TrafficCount >= TrafficTableSize) {
        SortTrafficByLastHeard(program);
        table.TrafficCount = TrafficTableSize - 1;
    }
    table.TrafficCount += 1;
    TrafficEntry& entry = table.entries[table.TrafficCount];
    entry = TrafficEntry{call, 1, 0, now, now, 0};
    if (direct) entry.HeardMark = gps ? 2 : 1;
}

}  // namespace vtl
