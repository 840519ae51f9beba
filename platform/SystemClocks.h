// The system's two clocks in seconds, read straight from the standard calls (libfaketime
// moves both in the tests).
#pragma once

#include <ctime>

namespace vtl {

inline double ClockSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

inline double MonotonicClockSeconds() { return ClockSeconds(CLOCK_MONOTONIC); }
inline double WallClockSeconds() { return ClockSeconds(CLOCK_REALTIME); }

}  // namespace vtl
