/*
 * Carries a run from the parsed command line to the exit status. PrepareProgram checks and stores
 * the paths and options, then RunProgram does the start-up and enters the main loop, which is left
 * only by an exception; that exception becomes the status and the closing messages.
 * TakeStationDirectory needs no Program and writes its messages to cerr.
 */
#include "app/Run.h"

#include <filesystem>
#include <iostream>

#include "app/MainLoop.h"
#include "app/Startup.h"
#include "program/PortTrace.h"
#include "program/Program.h"
#include "program/ProgramExit.h"
#include "report/ReportChild.h"
#include "util/Error.h"

namespace vtl {

bool PrepareProgram(Program& program, const CommandLine& commandLine) {
    // The error_code overloads report a file system failure here instead of throwing; a path that
    // cannot be examined counts as no directory.
    std::error_code ec;
    if (!std::filesystem::is_directory(commandLine.stationDir, ec)) {
        program.platform.ConsoleWrite("ventrolo: the station directory " + commandLine.stationDir +
                                      " does not exist\n");
        return false;
    }
    program.paths.stationDir = commandLine.stationDir;
    program.paths.driveA = commandLine.driveA;
    program.paths.driveB = commandLine.driveB;
    if (!commandLine.reportDir.empty()) {
        // The child's log goes there, so it has to exist before the first start.
        std::filesystem::create_directories(commandLine.reportDir, ec);
        // Creation must succeed and the path must then really be a directory.
        if (ec || !std::filesystem::is_directory(commandLine.reportDir, ec)) {
            program.platform.ConsoleWrite("ventrolo: cannot create the report directory " +
                                          commandLine.reportDir + "\n");
            return false;
        }
        program.reportPages.outDir = commandLine.reportDir;
        program.reportPages.units = commandLine.reportUnits;
    }
    program.sensorStationSpec = commandLine.station;
    if (!commandLine.tracePath.empty()) {
        auto trace = std::make_shared<PortTrace>();
        std::string error;
        if (!trace->Open(commandLine.tracePath, error)) {
            program.platform.ConsoleWrite("ventrolo: cannot open the trace file " +
                                          commandLine.tracePath + ": " + error + "\n");
            return false;
        }
        // Handed over only once the file is open, so a failed Open leaves portTrace as it was.
        program.portTrace = std::move(trace);
    }
    ApplyDosOptions(program, commandLine.dosOptions);
    return true;
}

int RunProgram(Program& program) {
    ProgramExit end;
    try {
        RunStartup(program);
        // Receive-only mode requests no pages; RunTimers also returns before CheckReportChild in
        // that mode.
        if (program.ReceiveOnlyMode != 1) RequestReportPages(program);
        RunMainLoop(program);
    } catch (const ProgramExit& exit) {
        end = exit;
    } catch (const VentroloError& error) {
        end = {exitcode::Fatal, {"Ventrolo ended on error " + std::to_string(error.Code()) + ": " +
                                 error.Detail()}};
    }
    // The clock stops and the terminal is restored before the messages are written, so that they
    // appear on the restored terminal.
    program.screenClock.ClockSwitch(ClockOff);
    program.platform.RestoreTerminal();
    for (const std::string& line : end.messages) program.platform.ConsoleWrite(line + "\n");
    return end.status;
}

int RunVentrolo(Platform& platform, const CommandLine& commandLine) {
    Program program(platform);
    // PrepareProgram has already written the reason, so only the status is left to return.
    if (!PrepareProgram(program, commandLine)) return exitcode::Fatal;
    return RunProgram(program);
}

std::unique_ptr<StationDirectory> TakeStationDirectory(const std::string& path) {
    try {
        auto directory = std::make_unique<StationDirectory>(path);
        if (directory->Created())
            std::cerr << "ventrolo: created the station directory " << directory->Path() << "\n";
        return directory;
    } catch (const VentroloError& error) {
        std::cerr << "ventrolo: " << error.Detail() << "\n";
        // Null tells the caller to give up; the message is already out.
        return nullptr;
    }
}

}  // namespace vtl
