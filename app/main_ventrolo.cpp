/*
 * Reads the command line and picks one outcome: a usage error, the help or version text, the demo,
 * or a normal station run. The checks run in that order and the first match ends main, so an error
 * wins over help and help over the demo.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Demo.h"
#include "app/Run.h"
#include "platform/PosixPlatform.h"
#include "program/ProgramExit.h"
#include "tnc/NetworkTncOpener.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    vtl::CommandLine commandLine = vtl::ParseCommandLine(arguments);
    if (!commandLine.error.empty()) {
        std::cerr << "ventrolo: " << commandLine.error << "\n";
        return vtl::exitcode::Usage;
    }
    if (commandLine.help) {
        std::cout << vtl::UsageText();
        return 0;
    }
    if (commandLine.version) {
        std::cout << "Ventrolo " << VENTROLO_VERSION << " (Ver Q75.5)\n";
        return 0;
    }
    if (commandLine.demo) return vtl::RunDemo(commandLine, argv[0]);
    // Stays in scope until main returns, so it outlives both the platform and the run. Failure
    // here ends the program before the platform is built.
    auto stationDirectory = vtl::TakeStationDirectory(commandLine.stationDir);
    if (!stationDirectory) return vtl::exitcode::Fatal;
    vtl::PosixPlatform platform(commandLine.com1Device, commandLine.com2Device);
    vtl::InstallNetworkTncOpener(platform);
    return vtl::RunVentrolo(platform, commandLine);
}
