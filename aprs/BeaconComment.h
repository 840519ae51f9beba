// The comment that ends the own weather packet, in either form.
#pragma once

#include <string>

namespace vtl {

struct Program;

// The beacon text, switched to today's high and low when it is "H+L"; that text is kept up
// to date in BeaconText while the mode lasts.
std::string BeaconComment(Program& program);

}  // namespace vtl
