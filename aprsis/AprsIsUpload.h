// The upload of the station's weather to APRS-IS, run by the main loop one step at a time.
// Nothing here waits: the connection lives in the platform's poll() with the loop's other
// inputs, and every step only looks at what has happened since the last one.
#pragma once

namespace vtl {

struct Program;

// Start-up: reads APRSIS.VTL (no file: no upload) and says on the screen what was set up or
// why the file was refused; a refusal also goes to WX.ERR.
void LoadAprsIs(Program& program);

// One step, from the main loop's pass: starts an attempt when one is due, moves the attempt
// under way on by what its connection did, and ends it on a time-out.
void ServiceAprsIs(Program& program);

// For the loop's wait: whether a step has something to do now, and the monotonic time by which
// the next one must run at the latest.
bool AprsIsWorkWaiting(Program& program);
double AprsIsDeadline(const Program& program);

inline constexpr double AprsIsConnectTimeout = 10.0;
inline constexpr double AprsIsLoginTimeout = 10.0;
inline constexpr double AprsIsCloseTimeout = 10.0;
// Weather older than two update cycles is not current any more.
inline constexpr double AprsIsStaleAfter = 600.0;

}  // namespace vtl
