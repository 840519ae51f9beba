// The settings of Q7WX.CFG, held for the whole run.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vtl {

struct ConfigSettings {
    std::string TncPortName;        // "COM1" or "COM2"
    std::string TncBaud;            // "1200", "2400", "4800" or "9600"
    std::string Latitude;           // "DDmm.ddN"
    std::string Longitude;          // "DDDmm.ddW"
    int TempCorrection = 0;         // tenths of a degree Fahrenheit
    std::string KphDisplay;         // "N" mph, F, inHg; anything else km/h, C, mb
    std::string LogFileName;        // ends in ".LOG"
    std::string BeaconText;
    std::string RemoteControlCode;  // empty: no remote switch
    std::string MyCall;             // padded to nine characters, or "MYCALL" when empty
    // Line 11, optional: "STANDARD" sends today's APRS formats; anything else, or no line,
    // the classic ones.
    std::string AprsFormat;

    bool ShowsMph() const { return KphDisplay == "N"; }
    bool SendsStandardAprs() const { return AprsFormat == "STANDARD"; }
};

struct ConfigLoadResult {
    bool valid = true;
    // The error screen, one item per line, when the file holds an invalid value.
    std::vector<std::string> errorScreen;
};

// Loads `path` (Q7WX.CFG), running the set-up dialog first when it does not exist.
ConfigLoadResult LoadConfig(Platform& platform, const std::string& path, ConfigSettings& settings);

// Reads an existing `path` without a dialog; raises when it cannot be read.
ConfigLoadResult ReadConfigFile(const std::string& path, ConfigSettings& settings);

// Asks for every setting on the plain terminal and writes `path` (temporary file, rename).
void RunSetupDialog(Platform& platform, const std::string& path);

}  // namespace vtl
