// A prompt that gave way to waiting work (ReadTypedLine, EditField.h), kept with what was typed
// so that the main loop can bring its command back once no work is waiting.
#pragma once

#include <string>

namespace vtl {

struct Program;

// Keeps a prompt that gave way for the command of `scanCode`; the main loop brings the command
// back once no work is waiting.
void KeepPrompt(Program& program, int scanCode, int stage, const std::string& typed);
// The kept prompt of this command (and forgets it): its stage, or -1 when none is kept.
int ResumePrompt(Program& program, int scanCode, std::string& typed);

}  // namespace vtl
