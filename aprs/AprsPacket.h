// A monitored packet line as the TNC prints it, "SOURCE>DEST,DIGI1,DIGI2*:info", split once
// into its parts. The header ends at the first ":"; everything after it, up to the line's
// carriage return, is the information field.
#pragma once

#include <optional>
#include <string>

namespace vtl {

struct AprsPacket {
    std::string source;
    std::string destination;
    std::string path;  // the digipeaters as written, separated by ","
    std::string info;
};

// Nothing when the line has no source before a ">" or no ":" after it.
std::optional<AprsPacket> ReadAprsPacket(const std::string& line);

}  // namespace vtl
