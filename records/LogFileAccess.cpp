/*
 * Locates the binary log and reopens it for appending, syncing an open file before it is closed so
 * that earlier records reach the disk.
 */
#include "program/KeptWrites.h"
#include "program/Program.h"
#include "records/LogFiles.h"

namespace vtl {

std::string LogFilePath(const Program& program) {
    return program.paths.File(program.config.LogFileName);
}

void ReopenLog(Program& program) {
    if (program.logFile.IsOpen()) {
        program.logFile.Sync();
        program.logFile.Close();
    }
    OpenForAppendOrKeep(program, program.logFile, LogFilePath(program));
    program.LogFileOpen = 1;
}

}  // namespace vtl
