// The pages written while the program runs: after an update the main loop asks for them, and
// ventrolo-report does the work in a child process, so the loop never waits for it. At most one
// runs at a time; an update that comes while one runs is served by one more run after it.
#pragma once

#include <string>

namespace vtl {

struct Program;

inline constexpr const char* ReportLogName = "ventrolo-report.log";

// After an update: starts ventrolo-report, or marks one to follow the running one.
void RequestReportPages(Program& program);
// Every pass: notices the end of the running child and starts the one that waited.
void CheckReportChild(Program& program);

// ventrolo-report beside this program's own executable, else the name alone (found in PATH).
std::string ReportProgramPath();

}  // namespace vtl
