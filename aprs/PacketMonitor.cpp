// Until the traffic table is kept, nothing is counted and TRAFFIC.VTL is left as it is.
#include "aprs/PacketMonitor.h"

namespace vtl {

void LoadTrafficTable(Program&, const std::string&) {}
void ClearTrafficTable(Program&) {}
void SaveTrafficTable(Program&) {}
void MonitorLine(Program&) {}

}  // namespace vtl
