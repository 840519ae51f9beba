// Loading Q7WX.CFG: the set-up dialog when it is missing, the checks of an existing file.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "program/Settings.h"

namespace vtl {

struct ConfigLoadResult {
    bool valid = true;
    // The error screen, one item per line, when the file holds an invalid value; it names each
    // bad line.
    std::vector<std::string> errorScreen;
};

// Loads `path` (Q7WX.CFG), running the set-up dialog first when it does not exist.
ConfigLoadResult LoadConfig(Platform& platform, const std::string& path, ConfigSettings& settings);

// True when `path` does not exist (a file that exists but cannot be read is not missing).
bool ConfigFileMissing(const std::string& path);

// Reads an existing `path` without a dialog; raises when it cannot be read.
ConfigLoadResult ReadConfigFile(const std::string& path, ConfigSettings& settings);

// Asks for every setting on the plain terminal and writes `path` (temporary file, rename).
void RunSetupDialog(Platform& platform, const std::string& path);

}  // namespace vtl
