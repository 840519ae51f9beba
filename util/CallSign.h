// Call-sign shapes. A call sign text is letters and digits with one optional "-SSID" (0 to 15);
// a station's call is one that a licensed station can have: a digit somewhere after its first
// character and a letter last ("N0CALL-3", "2E0ABC"), which no digipeater alias ("WIDE2-1",
// "RELAY", "TCPIP", "TRACE3") has.
#pragma once

#include <string>

namespace vtl {

// Letters and digits, one to `maxBase` of them, then optionally "-" and 0 to 15.
bool IsCallSignText(const std::string& text, std::size_t maxBase = 6);
bool IsStationCall(const std::string& text);

}  // namespace vtl
