// The waits of windows and dialogs. They return early when work is waiting, so that no update
// is held back and no receive buffer overflows while a window stays open.
#pragma once

#include <string>

#include "util/DateTimeText.h"

namespace vtl {

struct Program;

inline constexpr int StationBacklogLimit = 7190;
inline constexpr int TncBacklogLimit = 4000;

// One reading of both clocks, for a pass that asks several questions of the same moment.
struct ClockReading {
    LocalTime local;
    std::string date;  // DateText of `local`
    double monotonic = 0.0;
};
ClockReading ReadClocks(const Program& program);

// Seconds since midnight (with fraction) of the program's local time.
double TimeOfDaySeconds(const Program& program);
bool UpdateDue(const Program& program);
bool UpdateDue(const Program& program, const ClockReading& now);
// Unless receive-only: update due or more than 7190 characters at the station port; always:
// more than 4000 at the TNC port. Tested in that order. A termination signal counts as work too:
// every open window gives way so that the loop can run the orderly exit.
bool WorkIsWaiting(Program& program);

// Blocks until the next key or until work is waiting; the key text is left in `key`.
void WaitKeyOrWork(Program& program, std::string& key);
// Same wait, as a key code; on an early stop returns the code of its previous result.
int WaitKeyCode(Program& program);

// Blocks until the next key, watching nothing else (the exit confirmation).
std::string WaitKey(Program& program);

// Blocks in the platform's wait with the terminal cursor where the screen's cursor is.
void WaitForInputUntil(Program& program, double monotonicDeadline);

// Monotonic deadline of the next scheduled update, for the main loop's poll time-out.
double NextUpdateDeadline(const Program& program);
double NextUpdateDeadline(const Program& program, const ClockReading& now);

}  // namespace vtl
