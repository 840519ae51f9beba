// The update schedule. An update is due when the time of day reaches UpdateBase + UpdateDelay
// (seconds since midnight), or, on the same date, when that many seconds have passed on the
// monotonic clock: local time may jump backwards (daylight saving, a clock set), and one hour of
// unlogged weather is not acceptable. A jump forwards makes the first rule fire once.
#pragma once

namespace vtl {

struct Program;

// Seconds from now to the next minute mark that is a multiple of five (300 at an exact mark).
int AlignmentDelay(int minute, int second);

// UpdateBase = the time of day rounded to whole seconds; the delay is kept.
void RestartUpdateCount(Program& program);
// After an update: the next one on the clock's five-minute grid, the first mark more than a
// minute away (an update that ran late or a little early keeps to the grid and never runs
// twice for one mark), so that a busy machine cannot make the marks slide.
void ScheduleNextUpdateOnGrid(Program& program);
void SetUpdateDelay(Program& program, int delaySeconds);

}  // namespace vtl
