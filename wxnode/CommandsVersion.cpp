/*
 * Answers a version request by queueing the program's version text as one reply.
 */
#include "program/Program.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult SendVersion(Program& program, const TncLineValue&) {
    SendReply(program, program.VersionText);
    return CommandResult::Continue;
}

}  // namespace vtl
