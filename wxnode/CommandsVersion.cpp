/*
 * Answers with the program's version text as a single reply.
 */
#include "program/Program.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult SendVersion(Program& program) {
    SendReply(program, program.VersionText);
    return CommandResult::Continue;
}

}  // namespace vtl
