// The lines of an APRS-IS session: the login, the server's answer to it, the report.
#pragma once

#include <optional>
#include <string>

#include "program/AprsIsData.h"

namespace vtl {

// "user CALL pass CODE vers Ventrolo VERSION" with its CR LF.
std::string AprsIsLoginLine(const AprsIsSettings& settings);

// "# logresp CALL verified, server NAME", parsed once.
struct Logresp {
    std::string call;
    std::string verdict;  // "verified", "unverified", or whatever else the server said
    std::string server;
};
// Nothing when the line is not a login answer (the server's other "#" lines, for instance).
std::optional<Logresp> ParseLogresp(const std::string& line);

// "CALL>APRS,TCPIP*:" + the information field + CR LF; control characters in the field are
// dropped, so no text of the report can end the line early.
std::string AprsIsReportLine(const AprsIsSettings& settings, const std::string& information);

}  // namespace vtl
