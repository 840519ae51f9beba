/*
 * Works out attempt times from the interval, the run of failures and the time alone, keeping no
 * state but the caller's random generator.
 */
#include "aprsis/AprsIsSchedule.h"

#include <algorithm>

namespace vtl {

int AprsIsSpreadSeconds(int intervalMinutes) { return std::min(180, intervalMinutes * 30); }

int AprsIsBackOffIntervals(int intervalMinutes, int failuresInRow) {
    const int most = std::max(1, 60 / intervalMinutes);
    int intervals = 1;
    // With 10-minute intervals the cap is 6, so 1, 2, 3 and 4 failures give 1, 2, 4 and 6
    // intervals (8 is cut to 6).
    for (int i = 1; i < failuresInRow && intervals < most; ++i) intervals *= 2;
    return std::min(intervals, most);
}

std::int64_t NextAprsIsAttempt(int intervalMinutes, int failuresInRow, std::int64_t utcNow,
                               std::mt19937& random) {
    const std::int64_t length = intervalMinutes * 60;
    // Intervals start again at midnight; the day's last one may be short.
    auto nextStart = [length](std::int64_t t) {
        const std::int64_t day = t - t % 86400;
        // At 7 minutes the last start is second 86100, and the next is midnight, not 86520.
        return std::min(day + (t - day) / length * length + length, day + 86400);
    };
    std::int64_t start = utcNow;
    for (int skip = AprsIsBackOffIntervals(intervalMinutes, failuresInRow); skip > 0; --skip)
        start = nextStart(start);
    std::uniform_int_distribution<int> spread(0, AprsIsSpreadSeconds(intervalMinutes) - 1);
    return start + spread(random);
}

}  // namespace vtl
