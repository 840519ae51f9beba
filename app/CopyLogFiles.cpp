// Alt+C: the log files to the floppy. The drives are directories given at start-up; a drive
// without one has no disk in it, and every copy to it fails.
#include "app/KeyboardCommands.h"
#include "program/Program.h"
#include "records/LogFiles.h"
#include "util/FileUtil.h"

namespace vtl {

namespace {

// The directory standing for "A:" or "B:", empty when no disk is in that drive.
std::string DriveDirectory(const Program& program) {
    if (program.CopyDrive == "A:") return program.paths.driveA;
    if (program.CopyDrive == "B:") return program.paths.driveB;
    return {};
}

void CopyToDrive(Program& program, const std::string& source, const std::string& name,
                 const std::string& failure) {
    const std::string drive = DriveDirectory(program);
    if (!drive.empty() && CopyFileKeepDate(source, drive + "/" + name) == 0) return;
    program.screen.Print({"\a"}, LineEnd::Join);
    program.platform.Bell();
    program.screen.Print({failure});
}

}  // namespace

void CopyLogFiles(Program& program) {
    // Closed, so that the copy holds everything written so far.
    const bool logWasOpen = program.logFile.IsOpen();
    program.logFile.Close();
    program.keyText.clear();
    CopyToDrive(program, LogFilePath(program), program.config.LogFileName, "ERROR: Copy Failed");
    static constexpr const char* optional[] = {"WX.HST", "BEACON.LOG", "WX.ERR"};
    for (const char* name : optional) {
        const std::string source = program.paths.File(name);
        if (FileExists(source) == 0) continue;
        CopyToDrive(program, source, name, std::string("ERROR: Copy of ") + name + " Failed");
    }
    // A log that was not open (receive-only mode) is not created by the copy.
    if (logWasOpen) program.logFile.Open(LogFilePath(program), File::Mode::Append);
}

}  // namespace vtl
