// The operator's text for the TNC. It is kept here as a line, echoed in the monitor window as
// it is typed (Backspace takes back the last character), and sent whole when Enter is pressed,
// as one step of the transmit queue: none of the program's own transmissions can fall inside a
// half-typed line, and none of it can reach the TNC in the middle of one of them. Keys that are
// commands (an extended key no command took, Esc) never reach the TNC.
#pragma once

#include <string>

namespace vtl {

struct Program;

// The key text left over at the end of a pass.
void TypeKey(Program& program, const std::string& key);

inline constexpr std::size_t OperatorLineLimit = 250;  // a TNC takes about 256 to a line

}  // namespace vtl
