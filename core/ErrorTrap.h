// The program-wide error trap and the ways the program ends on the operator's word.
#pragma once

namespace vtl {

struct Program;

// Records the error in WX.ERR, counts it and reopens the log; the main loop then starts a new
// pass. A failure inside the trap itself ends the program (ProgramExit).
void ErrorTrap(Program& program, int code);

// Alt+Q: "EXIT to DOS?". Returns true when the main loop is to end (then ExitProgram runs).
bool ConfirmExit(Program& program);
// Saves the tables, closes everything, shows the banner; throws ProgramExit (status 0).
[[noreturn]] void ExitProgram(Program& program);

}  // namespace vtl
