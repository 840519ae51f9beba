// The ways the program ends on the operator's word.
#pragma once

namespace vtl {

struct Program;

// Alt+Q: "EXIT to DOS?". Returns true when the main loop is to end (then ExitProgram runs).
bool ConfirmExit(Program& program);
// Saves the tables, closes everything, shows the banner; throws ProgramExit (status 0).
[[noreturn]] void ExitProgram(Program& program);

}  // namespace vtl
