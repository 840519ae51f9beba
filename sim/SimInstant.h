// One moment as a simulated device sees it: the monotonic time that paces its output and the
// wall-clock time its own clock shows. In the program's test platform the wall time is the
// start time plus the simulated seconds; the executables read both from the system.
#pragma once

#include "platform/SystemClocks.h"

namespace vtl {

struct SimInstant {
    double monotonic = 0.0;  // seconds, never jumps
    double wall = 0.0;       // seconds since the epoch
};

inline SimInstant SimNow() { return {MonotonicClockSeconds(), WallClockSeconds()}; }

}  // namespace vtl
