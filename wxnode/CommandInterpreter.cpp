// Commands are obeyed only from a connected station (or from any monitored line with "/NC"),
// never while the node is off; receive-only mode keeps only the first few of the table.
#include "wxnode/CommandInterpreter.h"

#include "program/Program.h"
#include "wxnode/Commands.h"

namespace vtl {

void InterpretCommandLine(Program& program) {
    if (program.UnconnectedCommands != 1 && program.StationConnected == 0) return;
    if (program.WxNodeOff == -1) return;
    for (const RemoteCommand& command : RemoteCommands()) {
        if (program.ReceiveOnlyMode == 1 && !command.inReceiveOnly) return;
        // Each test reads the line as the commands before it left it.
        if (!CommandMatches(command, program.TncLine)) continue;
        if (command.run(program) == CommandResult::StopLine) return;
    }
}

}  // namespace vtl
