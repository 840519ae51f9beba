// The sender's call of a received packet, checked before the program copies it back onto the
// air (the addressee of an acknowledgement).
#pragma once

#include <string_view>

namespace vtl {

// Letters and digits, at most nine characters in all, with an optional "-" and a one- or
// two-character SSID.
bool IsValidSourceCall(std::string_view call);

}  // namespace vtl
