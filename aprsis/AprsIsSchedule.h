// When the next upload is tried. The day (UTC) is cut into intervals of the configured length
// from midnight on; each upload goes out at a random second within the first minutes of its
// interval, so that the stations of a server do not all call at the same minute. After failed
// attempts whole intervals are skipped: 1, 2, 4 ... intervals, at most an hour's worth.
#pragma once

#include <cstdint>
#include <random>

#include "program/AprsIsData.h"

namespace vtl {

// The spread at the start of each interval, in seconds: [0, this).
int AprsIsSpreadSeconds(int intervalMinutes);
// Intervals to wait after `failuresInRow` failed attempts (1 after none).
int AprsIsBackOffIntervals(int intervalMinutes, int failuresInRow);
// The time of the attempt after `utcNow` (UTC seconds), drawing the spread from `random`.
std::int64_t NextAprsIsAttempt(int intervalMinutes, int failuresInRow, std::int64_t utcNow,
                               std::mt19937& random);

}  // namespace vtl
