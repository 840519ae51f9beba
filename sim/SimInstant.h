// One moment as a simulated device sees it: the monotonic time that paces its output and the
// wall-clock time its own clock shows. In the program's test platform the wall time is the
// start time plus the simulated seconds; the executables read both from the system.
#pragma once

#include <ctime>

namespace vtl {

struct SimInstant {
    double monotonic = 0.0;  // seconds, never jumps
    double wall = 0.0;       // seconds since the epoch
};

inline SimInstant SimNow() {
    timespec mono{};
    timespec real{};
    clock_gettime(CLOCK_MONOTONIC, &mono);
    clock_gettime(CLOCK_REALTIME, &real);
    return {static_cast<double>(mono.tv_sec) + mono.tv_nsec * 1e-9,
            static_cast<double>(real.tv_sec) + real.tv_nsec * 1e-9};
}

}  // namespace vtl
