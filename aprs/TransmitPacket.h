// The one way a packet leaves through the TNC: converse mode for the length of one line.
#pragma once

#include <string>

namespace vtl {

struct Program;

// Queues "K" CR, one second, the text and CR, one second, character 3 and CR; the loop runs
// through the pauses. While a station is connected the packet waits for the session to end
// (the status row says so). `source` is the station the packet answers, whose budget pays
// for it; a packet it cannot pay for is not sent. Returns whether it was queued.
bool TransmitPacket(Program& program, const std::string& text, const std::string& source = "");

}  // namespace vtl
