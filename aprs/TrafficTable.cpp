// Operations on the whole traffic table: emptying it and ordering it by last-heard time.
#include <algorithm>

#include "aprs/PacketMonitor.h"
#include "program/Program.h"

namespace vtl {

void ClearTrafficTable(Program& program) {
    TrafficTableData& table = program.TrafficTable;
    std::fill(table.entries.begin(), table.entries.end(), TrafficEntry{});
    table.TrafficCount = 0;
}

// Stable, so entries heard in the same minute keep their order, as neighbour exchanges would.
void SortTrafficByLastHeard(Program& program) {
    TrafficTableData& table = program.TrafficTable;
    auto first = table.entries.begin() + 1;
    std::stable_sort(first, first + table.TrafficCount,
                     [](const TrafficEntry& a, const TrafficEntry& b) {
                         return a.LastHeard > b.LastHeard;
                     });
}

}  // namespace vtl
