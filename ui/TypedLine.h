// A line typed at the cursor for a prompt: echoed, Backspace takes back the last character,
// Enter ends it, Esc cancels it. It gives way to waiting work (the early stops of WaitKeyOrWork)
// with what was typed kept, so that the caller can let the loop serve the ports and the
// schedule and then open the prompt again.
#pragma once

#include <cstddef>
#include <string>

namespace vtl {

struct Program;

enum class TypedLineEnd { Entered, Cancelled, WorkWaiting };

// `line` holds the text typed before (drawn first) and receives the text. Only printable
// characters are taken, at most `maxLength`.
TypedLineEnd ReadTypedLine(Program& program, std::string& line, std::size_t maxLength);

// Keeps a prompt that gave way for the command of `scanCode`; the main loop brings the command
// back once no work is waiting.
void KeepPrompt(Program& program, int scanCode, int stage, const std::string& typed);
// The kept prompt of this command (and forgets it): its stage, or -1 when none is kept.
int ResumePrompt(Program& program, int scanCode, std::string& typed);

}  // namespace vtl
