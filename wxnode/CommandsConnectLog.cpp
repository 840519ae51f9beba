// "//CON": the last ten connects, newest first.
#include "program/Program.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult SendConnectLog(Program& program, const TncLineValue&) {
    for (int i = 1; i <= 10; ++i) {
        if (!program.ConnectLog[i].empty()) SendReply(program, program.ConnectLog[i]);
    }
    return CommandResult::Continue;
}

}  // namespace vtl
