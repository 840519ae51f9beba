// The options of ventrolo-station-sim.
#pragma once

#include <string>
#include <vector>

#include "sim/StationSimulator.h"

namespace vtl {

struct StationSimCommand {
    std::string tty;  // empty: create a pseudo-terminal
    bool help = false;
    bool version = false;
    StationSimOptions options;
};

StationSimCommand ParseStationSimCommandLine(const std::vector<std::string>& args);  // SimError
std::string StationSimUsage();

}  // namespace vtl
