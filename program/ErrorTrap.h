// The program-wide error trap.
#pragma once

namespace vtl {

struct Program;

// Records the error in WX.ERR, counts it and reopens the log; the main loop then starts a new
// pass. A failure inside the trap itself ends the program (ProgramExit). An error that counts
// something (`count` >= 0: the bytes an overflow lost) gets the count as a fifth field.
void ErrorTrap(Program& program, int code, long count = -1);


}  // namespace vtl
