/*
 * Builds the log's path from the configured file name and reopens the log for appending.
 */
#include "program/Program.h"
#include "records/LogFiles.h"

namespace vtl {

std::string LogFilePath(const Program& program) {
    return program.paths.File(program.config.LogFileName);
}

void ReopenLog(Program& program) {
    // A log that is not open skips the flush and is simply opened.
    if (program.logFile.IsOpen()) {
        program.logFile.Flush(true);
        program.logFile.Close();
    }
    program.logFile.Open(LogFilePath(program), File::Mode::Append);
    program.LogFileOpen = 1;
}

}  // namespace vtl
