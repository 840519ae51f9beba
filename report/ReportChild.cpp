/*
 * Runs the report program in the background and keeps track of its outcome in program.reportPages.
 * RequestReportPages starts a run or, while one is going, sets the pending flag; CheckReportChild
 * polls for the end, records the status and starts the run that waited. A child of 0 means that
 * none is running.
 */
#include "report/ReportChild.h"

#include <filesystem>

#include "program/ErrorTrap.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "util/DateTimeText.h"
#include "util/FileText.h"

namespace vtl {

namespace {

void StartReport(Program& program) {
    ReportPagesState& state = program.reportPages;
    // Cleared before the start, because this run serves the requests made so far.
    state.pending = false;
    state.child = program.platform.StartBackground(
        {ReportProgramPath(), "--dir", program.paths.stationDir, "--out", state.outDir, "--units",
         state.units},
        state.outDir + "/" + ReportLogName);
}

// A run that failed says why in its own log, which may sit on the same full disk: WX.ERR gets
// one line per run of failures, and row 24 shows it until a run succeeds.
void NoteReportOutcome(Program& program, int status) {
    ReportPagesState& state = program.reportPages;
    const bool failed = status != 0;
    // Acts on a change alone: statuses 0, 1, 1, 0 add one error record, at the first 1, and redraw
    // the row at that 1 and at the last 0.
    if (failed == state.failing) return;
    state.failing = failed;
    if (failed) {
        const LocalTime now = program.clock.Now();
        AppendErrorRecord(program,
                     FileText("report pages failed (exit status " + std::to_string(status) +
                              ", see " + state.outDir + "/" + ReportLogName + ") " +
                              DateText(now) + " " + TimeText(now)) +
                         "\r\n");
    }
    RedrawStatusLineInPlace(program);
}

}  // namespace

std::string ReportProgramPath() {
    std::error_code ec;
    // The link is Linux's path to the running executable. If it cannot be read, the bare name is
    // returned.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = self.parent_path() / "ventrolo-report";
        if (std::filesystem::exists(beside, ec)) return beside.string();
    }
    return "ventrolo-report";
}

void RequestReportPages(Program& program) {
    ReportPagesState& state = program.reportPages;
    if (state.outDir.empty()) return;
    if (state.child != 0) {
        // A flag, not a count: three requests during one run lead to one further run.
        state.pending = true;
        return;
    }
    StartReport(program);
}

void CheckReportChild(Program& program) {
    ReportPagesState& state = program.reportPages;
    if (state.child == 0) return;
    std::optional<int> status = program.platform.BackgroundEnded(state.child);
    if (!status) return;
    // Must be cleared before StartReport below stores the next child.
    state.child = 0;
    state.lastStatus = *status;
    NoteReportOutcome(program, *status);
    if (state.pending) StartReport(program);
}

}  // namespace vtl
