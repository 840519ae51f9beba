// The options of ventrolo-tnc-sim.
#pragma once

#include <string>
#include <vector>

#include "sim/TncSimulator.h"

namespace vtl {

struct TncSimCommand {
    std::string tty;  // empty: create a pseudo-terminal
    long baud = 9600;
    std::string scriptPath;  // empty: no traffic
    bool help = false;
    bool version = false;
    bool flood = false;
    std::string serve;  // a network flood's kind (NetFlood); empty: a TNC on a tty
    int servePort = 0;
    TncSimOptions options;
};

TncSimCommand ParseTncSimCommandLine(const std::vector<std::string>& args);  // SimError
std::string TncSimUsage();

}  // namespace vtl
