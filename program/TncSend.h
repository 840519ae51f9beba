// The one way a line reaches the TNC.
#pragma once

#include <string>

namespace vtl {

struct Program;

// Sends a text to the TNC followed by a carriage return alone, in its turn after what the
// transmit queue already holds.
void SendToTnc(Program& program, const std::string& text);

}  // namespace vtl
