// APRSIS.VTL: the settings of the upload to APRS-IS, one NAME=value a line:
//
//   SERVER=rotate.aprs2.net:14580   host or address, and the port (14580 when left out)
//   CALL=N0CALL-13                  the station's call, or a CWOP id such as CW1234
//   PASSCODE=12345                  the APRS-IS passcode; -1 for a CWOP id
//   INTERVAL=10                     minutes between uploads, 5 to 60 (10 when left out)
//
// Blank lines and lines starting with '#' are skipped. The passcode is a secret, so a file
// that others than its owner may read is refused, and no message ever repeats it.
#pragma once

#include <optional>
#include <string>

#include "program/AprsIsData.h"

namespace vtl {

struct AprsIsSettingsLoad {
    bool present = false;  // false: no file, no upload, and nothing to say
    std::optional<AprsIsSettings> settings;
    std::string problem;  // why a present file was refused, for the screen and WX.ERR
};

AprsIsSettingsLoad LoadAprsIsSettings(const std::string& path);

// The same rules on the file's text (the permission check aside).
AprsIsSettingsLoad ParseAprsIsSettings(const std::string& text);

}  // namespace vtl
