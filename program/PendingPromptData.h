#pragma once

#include <string>

namespace vtl {

// A prompt that gave way to waiting work: the command key that opened it comes back as soon as
// the work is done, and the prompt opens again with what was typed.
struct PendingPromptData {
    int scanCode = 0;    // 0: none pending
    int stage = 0;       // which of the command's prompts
    std::string typed;   // what was typed so far
    std::string saved;   // a setting to give back should the prompt be cancelled
};

}  // namespace vtl
