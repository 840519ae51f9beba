#include "app/Exit.h"
// The main loop: one pass at a time, in a fixed order, blocking in poll() when a pass found
// nothing to do.
#pragma once

namespace vtl {

struct Program;

enum class PassResult { Continue, Quit };

// One pass of the loop (keyboard, commands, timers, one TNC character, the station port).
PassResult RunMainPass(Program& program);
// Passes until the operator quits; run-time errors go to the error trap and the loop resumes.
// Ends with ExitProgram (ProgramExit).
[[noreturn]] void RunMainLoop(Program& program);

// The update of the schedule and the day change, as the loop runs them.
void RunScheduledUpdate(Program& program);
void RunDayChange(Program& program);

}  // namespace vtl
