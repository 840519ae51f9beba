// Monitor lines in the TNC's format "SOURCE>DEST,DIGI1,DIGI2*,...:info": the sender and the
// digipeater that relayed the packet (the one marked "*") are counted in the traffic table.
#include "aprs/PacketMonitor.h"

#include "aprs/TncLineValue.h"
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

std::string HeardTime(Program& program) { return TextHead(TimeText(program.clock.Now()), 5); }

}  // namespace

void MonitorLine(Program& program, const TncLineValue& line) {
    // While a station is connected the lines are its own text, not monitored packets.
    if (program.StationConnected == 1) return;
    if (line.kind != TncLineKind::MonitoredPacket) return;
    std::string source = line.packet.source;
    if (source.size() < 2 || source.size() > MaxCallLength) return;
    if (source.back() == '*') source.pop_back();
    if (source[0] < 'A' || source[0] > 'Z') return;

    MonitoredPacket packet{line.text, source, line.packet.repeatedBy};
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
