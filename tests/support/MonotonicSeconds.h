// The monotonic clock in seconds, for a test's own time-outs: a change of the wall clock does
// not stretch or cut them.
#pragma once

#include <time.h>

namespace vtl::test {

inline double MonotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

}  // namespace vtl::test
