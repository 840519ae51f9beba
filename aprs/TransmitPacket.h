// The one way a packet leaves through the TNC: converse mode for the length of one line.
#pragma once

#include <string>

namespace vtl {

struct Program;

// "K" CR, one second, the text and CR, one second, character 3 and CR. The pauses hold the
// whole loop; what arrives meanwhile waits in the receive buffers.
void TransmitPacket(Program& program, const std::string& text);

}  // namespace vtl
