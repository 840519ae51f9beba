// TRAFFIC.VTL: the traffic table across runs of the same day, one record per station.
#include "aprs/PacketMonitor.h"
#include "program/Program.h"
#include "program/KeptWrites.h"
#include "util/File.h"
#include "util/Numbers.h"

namespace vtl {

void SaveTrafficTable(Program& program) {
    const TrafficTableData& table = program.TrafficTable;
    // An empty table keeps the file of the last run.
    if (table.entries[1].Call.empty()) return;
    std::string contents;
    for (int i = 1; i <= TrafficTableSize; ++i) {
        const TrafficEntry& e = table.entries[i];
        if (e.Call.empty()) continue;
        contents += RecordLine(
            {e.Call, e.PacketCount, e.WxReportCount, e.FirstHeard, e.LastHeard, e.HeardMark});
    }
    ReplaceTableFile(program, program.paths.File("TRAFFIC.VTL"), contents);
}

void LoadTrafficTable(Program& program, const std::string& path) {
    ClearTrafficTable(program);
    TrafficTableData& table = program.TrafficTable;
    File file(path, File::Mode::Read);
    while (table.TrafficCount < TrafficTableSize && !OnlyLineEndsLeft(file)) {
        TrafficEntry entry;
        entry.Call = ReadTextField(file);
        entry.PacketCount = ReadIntegerField(file);
        entry.WxReportCount = ReadIntegerField(file);
        entry.FirstHeard = ReadTextField(file);
        entry.LastHeard = ReadTextField(file);
        entry.HeardMark = ReadIntegerField(file);
        // Counted only once whole: a record cut short leaves the stations before it.
        table.TrafficCount += 1;
        table.entries[table.TrafficCount] = entry;
    }
}

}  // namespace vtl
