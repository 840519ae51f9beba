/*
 * Keeps the update's due time in two forms, time of day and monotonic seconds, and recomputes both
 * whenever the base or the delay changes.
 */
#include "program/Schedule.h"

#include "program/Program.h"
#include "program/Waits.h"
#include "util/Numbers.h"

namespace vtl {

int AlignmentDelay(int minute, int second) {
    int m = minute % 10;
    return m >= 5 ? (10 - m) * 60 - second : (5 - m) * 60 - second;
}

void RestartUpdateCount(Program& program) {
    double now = TimeOfDaySeconds(program);
    program.UpdateBase = static_cast<long>(RoundToInteger(now));
    // Subtracting the unrounded time keeps the rounding of UpdateBase out of the monotonic due
    // time.
    program.updateDueMonotonic = program.platform.MonotonicSeconds() +
                                 (program.UpdateBase + program.UpdateDelay - now);
}

void ScheduleNextUpdateOnGrid(Program& program) {
    constexpr long Grid = 300, LeastGap = 60;
    const double now = TimeOfDaySeconds(program);
    const long base = static_cast<long>(RoundToInteger(now));
    // At 10:04:50 (36290) this gives 36350 / 300 = 121, then 36300 + 300 = 36600, or 10:10: the
    // mark at 10:05 is too near.
    const long next = (static_cast<long>(now) + LeastGap) / Grid * Grid + Grid;
    program.UpdateBase = base;
    SetUpdateDelay(program, static_cast<int>(next - base));
}

void SetUpdateDelay(Program& program, int delaySeconds) {
    program.UpdateDelay = delaySeconds;
    double now = TimeOfDaySeconds(program);
    program.updateDueMonotonic = program.platform.MonotonicSeconds() +
                                 (program.UpdateBase + program.UpdateDelay - now);
}

}  // namespace vtl
