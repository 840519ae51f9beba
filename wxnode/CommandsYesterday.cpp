/*
 * Builds the whole report for yesterday first, then queues its lines in order as replies.
 */
#include "program/Program.h"
#include "records/RemoteReports.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult SendYesterdayReport(Program& program, const TncLineValue&) {
    SendLines(program, ReportYesterday(program));
    return CommandResult::Continue;
}

}  // namespace vtl
