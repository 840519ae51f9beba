// The TNC commands "//DIGI <command" may give: the digipeater path and the digipeater switch,
// which is what the remote command exists for; nothing else reaches the TNC from a station.
//
//   UNPROTO dest [VIA digi[,digi]...]   up to eight digipeaters
//   DIGIPEAT ON | OFF
//
// Calls are one to six letters or digits with an optional -SSID of 0 to 15; words in any case.
#pragma once

#include <optional>
#include <string>

namespace vtl {

// The command as it goes to the TNC (upper case, single blanks), or nothing when refused.
std::optional<std::string> AllowedDigiCommand(const std::string& text);

}  // namespace vtl
