// The command line: our own "--" options (directories, devices, demo) and the DOS-style
// options, which are searched for in the upper-cased text of the remaining arguments only.
#pragma once

#include <string>
#include <vector>

namespace vtl {

struct Program;

struct CommandLine {
    std::string stationDir = ".";
    std::string com1Device = "/dev/ttyS0";
    std::string com2Device = "/dev/ttyS1";
    std::string driveA;
    std::string driveB;
    bool demo = false;
    bool help = false;
    bool version = false;
    bool stationDirGiven = false;
    std::string station;    // --station: rtl433, rtl433:COMMAND or udp://HOST:PORT; empty serial
    std::string reportDir;  // empty: no report pages
    std::string reportUnits = "us";
    std::string tracePath;  // empty: no trace of the ports' bytes
    std::string dosOptions;  // the other arguments, upper case, joined by blanks
    std::string error;       // a usage error, when not empty
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

// Sets the start-up options from the DOS option text ("/RCV", "/AB3", "/NOWX", ...).
void ApplyDosOptions(Program& program, const std::string& upperText);

}  // namespace vtl
