/*
 * Answers with yesterday's report, one reply for each line ReportYesterday returns.
 */
#include "program/Program.h"
#include "records/RemoteReports.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult SendYesterdayReport(Program& program) {
    SendLines(program, ReportYesterday(program));
    return CommandResult::Continue;
}

}  // namespace vtl
