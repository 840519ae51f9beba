// The packet monitor: stations heard, counted per call sign, and TRAFFIC.VTL.
#pragma once

#include <string>

namespace vtl {

struct Program;

void LoadTrafficTable(Program& program, const std::string& path);
void ClearTrafficTable(Program& program);
void SaveTrafficTable(Program& program);
// Counts the sender and the relaying digipeater of a monitored line (TncLine).
void MonitorLine(Program& program);

}  // namespace vtl
