/*
 * Runs the report program as a background child and tracks it through program.reportPages, where a
 * child value of 0 means none is running. Requests start a run or leave a mark, and the regular
 * check collects the exit status and acts on that mark.
 */
#include "report/ReportChild.h"

#include <filesystem>

#include "program/Program.h"

namespace vtl {

namespace {

void StartReport(Program& program) {
    ReportPagesState& state = program.reportPages;
    state.pending = false;
    state.child = program.platform.StartBackground(
        {ReportProgramPath(), "--dir", program.paths.stationDir, "--out", state.outDir, "--units",
         state.units},
        state.outDir + "/" + ReportLogName);
}

}  // namespace

std::string ReportProgramPath() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, or no such file lies beside it, the bare name is returned.
    if (!ec) {
        std::filesystem::path beside = self.parent_path() / "ventrolo-report";
        if (std::filesystem::exists(beside, ec)) return beside.string();
    }
    return "ventrolo-report";
}

void RequestReportPages(Program& program) {
    ReportPagesState& state = program.reportPages;
    // An empty outDir means no pages are wanted.
    if (state.outDir.empty()) return;
    if (state.child != 0) {
        // A flag, not a count: three requests during one run lead to a single further run.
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
    // Left set after the child's end, this would make later requests merely wait.
    state.child = 0;
    state.lastStatus = *status;
    if (state.pending) StartReport(program);
}

}  // namespace vtl
