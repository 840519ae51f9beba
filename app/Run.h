// A whole run of the program on a given platform: start-up, the main loop, and every way out
// (the terminal given back, the last messages shown again, the exit status returned).
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/Platform.h"
#include "platform/StationDirectory.h"

namespace vtl {

struct Program;

// Paths and options from the command line; false (with a message) when the directory is missing.
bool PrepareProgram(Program& program, const CommandLine& commandLine);
// Start-up and the main loop until the program ends; returns the exit status.
int RunProgram(Program& program);

int RunVentrolo(Platform& platform, const CommandLine& commandLine);

// The station directory for this run, created (with a one-line notice) when missing and locked
// against a second program; empty after a message on the terminal when that cannot be done.
std::unique_ptr<StationDirectory> TakeStationDirectory(const std::string& path);

}  // namespace vtl
