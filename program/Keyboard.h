// The keyboard as the program reads it: the platform's keys, and the texts of the function keys
// assigned from FKEYS.VTL, which arrive one character per poll as if typed.
#pragma once

#include <string>

namespace vtl {

struct Program;

// Never blocks: "" when no key is waiting.
std::string PollKeyboard(Program& program);
// Characters of a function key's text are still to come (the next poll will not be empty).
bool KeyboardTextPending(const Program& program);

}  // namespace vtl
