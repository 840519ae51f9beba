// Commands are obeyed only from a connected station (or from any monitored line with "/NC"),
// never while the node is off; receive-only mode keeps only the first few of the table.
#include "wxnode/CommandInterpreter.h"

#include "aprs/TncLineValue.h"
#include "program/Program.h"
#include "program/TransmitQueue.h"
#include "util/Text.h"
#include "wxnode/Commands.h"

namespace vtl {

namespace {

// Whose line it is: the sender of a monitored packet, else the connected station (the call
// that opens the newest connect entry).
std::string LineSource(const Program& program, const TncLineValue& line) {
    if (line.kind == TncLineKind::MonitoredPacket) return line.packet.source;
    const std::string& entry = program.ConnectLog[1];
    std::string call = entry.substr(0, entry.find(' '));
    return call.empty() ? "connected station" : call;
}

void RunCommands(Program& program, const TncLineValue& line) {
    for (const RemoteCommand& command : RemoteCommands()) {
        if (program.ReceiveOnlyMode == 1 && !command.inReceiveOnly) return;
        if (!CommandMatches(command, line)) continue;
        if (command.run(program, line) == CommandResult::StopLine) return;
    }
}

}  // namespace

void InterpretCommandLine(Program& program, const TncLineValue& line) {
    if (program.UnconnectedCommands != 1 && program.StationConnected == 0) return;
    if (program.WxNodeOff == -1) return;
    // The replies to one line go out as one transmission, paid for by the station that asked.
    program.transmit.BeginReplies(LineSource(program, line));
    try {
        RunCommands(program, line);
    } catch (...) {
        program.transmit.EndReplies();  // what was answered before the failure still goes out
        throw;
    }
    program.transmit.EndReplies();
}

}  // namespace vtl
