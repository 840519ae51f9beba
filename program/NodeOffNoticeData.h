#pragma once

#include <array>

#include "screen/Screen.h"

namespace vtl {

// The "Wx Node is OFF" notice shown when a station leaves while the node is off. It stays two
// seconds on top of the screen while the loop runs on; then its cells get back what lies under
// them by then.
struct NodeOffNoticeData {
    bool shown = false;
    double endsAt = 0;  // monotonic
    ScreenImage under{};
    ScreenImage drawn{};
    std::array<bool, ScreenRows * ScreenColumns> covers{};
};

}  // namespace vtl
