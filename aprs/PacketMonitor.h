// The packet monitor: stations heard, counted per call sign, and TRAFFIC.VTL.
#pragma once

#include <string>

namespace vtl {

struct Program;
struct TncLineValue;

// The line being counted, as CountStation sees it.
struct MonitoredPacket {
    std::string line;        // the whole monitor line
    std::string source;      // the sender, a trailing "*" removed
    std::string digipeater;  // the relaying digipeater; empty when heard directly
};

void LoadTrafficTable(Program& program, const std::string& path);
void ClearTrafficTable(Program& program);
void SaveTrafficTable(Program& program);
// Counts the sender and the relaying digipeater of a monitored packet.
void MonitorLine(Program& program, const TncLineValue& line);
// One packet for `call`, the sender or the digipeater of `packet`.
void CountStation(Program& program, const std::string& call, const MonitoredPacket& packet);
// Latest LastHeard first.
void SortTrafficByLastHeard(Program& program);

}  // namespace vtl
