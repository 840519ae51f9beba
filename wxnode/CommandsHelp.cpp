// "//H" (and so "//HELP"): the operator's help file HELP.VTL, all of it.
#include <climits>

#include "program/Program.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult SendHelp(Program& program, const TncLineValue&) {
    if (!SendTextFile(program, "HELP.VTL", INT_MAX)) SendReply(program, "No Help available.");
    return CommandResult::Continue;
}

}  // namespace vtl
