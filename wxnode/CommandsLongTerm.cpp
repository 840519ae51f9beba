/*
 * Answers "//LONG" with the lines ReportLongTerm builds, then lets later commands run.
 */
#include "program/Program.h"
#include "records/RemoteReports.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult SendLongTermReport(Program& program, const TncLineValue&) {
    SendLines(program, ReportLongTerm(program));
    return CommandResult::Continue;
}

}  // namespace vtl
