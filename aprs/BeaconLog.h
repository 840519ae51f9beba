// BEACON.LOG: the raw packets of heard weather reports, while the operator keeps it on.
#pragma once

#include <string>

namespace vtl {

// Appends `line` (no carriage returns) as one line, or a long one as its first 79 characters
// and then characters 80 to 99. The file is created when missing.
void AppendToBeaconLog(const std::string& path, const std::string& line);

}  // namespace vtl
