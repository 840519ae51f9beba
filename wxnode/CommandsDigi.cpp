// "//DIGI <command": the text after "<" goes to the TNC as a command (typically a new digipeater
// path). The TNC is left in command mode. Without "<" nothing more of the line is looked at.
#include "platform/Platform.h"
#include "program/Program.h"
#include "program/TncSend.h"
#include "util/Text.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult SendTncCommand(Program& program) {
    const std::string& line = program.TncLine;
    int p = TextFind(line, "<");
    if (p == 0) return CommandResult::StopLine;
    std::string command = TextSlice(line, p + 1);
    SendToTnc(program, CharText(3));
    WaitSeconds(program.platform, 1);
    SendReply(program, command);
    WaitSeconds(program.platform, 2);
    return CommandResult::Continue;
}

}  // namespace vtl
