// "//BUL": the operator's bulletin file BUL.VTL, at most 20 lines.
#include "program/Program.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult SendBulletin(Program& program, const TncLineValue&) {
    if (!SendTextFile(program, "BUL.VTL", 20)) SendReply(program, "No Bulletin Available.");
    return CommandResult::Continue;
}

}  // namespace vtl
