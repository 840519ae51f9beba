// "//STATUS": beacon, mail, logging, memory, accesses and errors, one line each.
#include <cstddef>

#include "aprs/TncLineValue.h"
#include "aprsis/AprsIsAccount.h"
#include "program/Program.h"
#include "records/RemoteReports.h"
#include "station/SensorStationLink.h"
#include "wxnode/Commands.h"

namespace vtl {

namespace {

// The program keeps its texts within a 64 KB budget, as the original string space was; what
// the large texts leave of it is reported as free.
long FreeTextBytes(const Program& program, const TncLineValue& line) {
    std::size_t used = program.ScrollbackText.size() + line.text.size() +
                       program.StationRecord.size() + program.StationBuffer.size();
    for (const std::string& entry : program.ConnectLog) used += entry.size();
    for (const std::string& line : program.HeardWeather.HeardWxLines) used += line.size();
    for (const std::string& line : program.UpdateHistory.Lines) used += line.size();
    long free = 65535 - static_cast<long>(used);
    return free > 0 ? free : 0;
}

}  // namespace

CommandResult SendNodeStatus(Program& program, const TncLineValue& line) {
    if (program.BeaconOn == 0) {
        SendReply(program, "Beacon is OFF");
    } else {
        SendReply(program, ItemsText({"Beacon is ", 5 * program.BeaconInterval}));
    }
    SendReply(program, program.MessageWaiting == 0 ? "NO Mail" : "WAITING Mail");
    SendReply(program, program.BeaconLogOn == 0 ? "WxLOG is OFF" : "WxLOG is ON");
    SendReply(program, ItemsText({FreeTextBytes(program, line), "Memory"}));
    SendReply(program, ItemsText({program.AccessCount, "accesses since ", program.StartStamp}));
    SendReply(program,
              ItemsText({program.ErrorCount, "errors  Last= ", program.LastErrorText}));
    if (const std::string upload = AprsIsStatusLine(program); !upload.empty())
        SendReply(program, upload);
    for (const std::string& line : SensorStatusLines(program)) SendReply(program, line);
    return CommandResult::Continue;
}

}  // namespace vtl
