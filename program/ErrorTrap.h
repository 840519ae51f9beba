// The program-wide error trap.
#pragma once

#include <string>

namespace vtl {

struct Program;

// Records the error in WX.ERR, counts it and reopens the log; the main loop then starts a new
// pass. A failure inside the trap itself ends the program (ProgramExit). An error that counts
// something (`count` >= 0: the bytes an overflow lost) gets the count as a fifth field.
void ErrorTrap(Program& program, int code, long count = -1);

// Appends a whole line (with its line end) to WX.ERR. WX.ERR is where errors go: a line that
// cannot be written there waits in memory for the next update, whatever kept it out, rather
// than end the program.
void AppendErrorRecord(Program& program, const std::string& record);


}  // namespace vtl
