/*
 * Keeps one interrupted prompt in program.pendingPrompt, its scan code also telling whether the
 * slot is taken.
 */
#include "ui/KeptPrompt.h"

#include "program/Program.h"

namespace vtl {

// There is a single slot: a second prompt replaces the first.
void KeepPrompt(Program& program, int scanCode, int stage, const std::string& typed) {
    PendingPromptData& pending = program.pendingPrompt;
    pending.scanCode = scanCode;
    pending.stage = stage;
    pending.typed = typed;
}

int ResumePrompt(Program& program, int scanCode, std::string& typed) {
    PendingPromptData& pending = program.pendingPrompt;
    // Another command's prompt stays kept, and `typed` is left unchanged.
    if (pending.scanCode != scanCode) return -1;
    // Zero frees the slot, so the text is resumed only once.
    pending.scanCode = 0;
    typed = pending.typed;
    return pending.stage;
}

}  // namespace vtl
