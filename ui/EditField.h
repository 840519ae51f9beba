// The line editor of the dialogs and prompts: a line typed at the cursor, Backspace taking back
// the last character. It gives way when an update falls due or a receive buffer fills. Two
// forms: the dialogs' field (only the allowed characters, upper case, up to a length that ends
// it) and a prompt's line (any printable character, the text typed before kept).
#pragma once

#include <cstddef>
#include <string>

namespace vtl {

struct Program;

// How the field ended. The texts "Q" and "UP" in `result` mean Quit and Up, but a typed "Q"
// or "UP" reads the same; callers that must tell them apart look at this.
enum class EditEnd {
    Entered,      // Enter; `result` is the text typed, possibly empty
    Filled,       // the text reached maxLength characters
    Quit,         // Esc or Alt+Q; `result` is "Q"
    Up,           // the Up key; `result` is "UP"
    WorkWaiting,  // an update is due, a buffer is filling or the program must end;
                  // `result` is the text typed so far
};

// `allowed` holds upper-case characters; maxLength is 1 or more. `lastKey` receives the last
// key read. Backspace blanks the cell left of the cursor and drops the last character.
EditEnd EditField(Program& program, std::string& lastKey, const std::string& allowed,
                  std::string& result, int maxLength);

enum class TypedLineEnd { Entered, Cancelled, WorkWaiting };

// A prompt's line: echoed, Enter ends it (and the cursor line), Esc cancels it. On waiting work
// what was typed is kept, so that the caller can let the loop serve the ports and the schedule
// and then open the prompt again (KeptPrompt.h). `line` holds the text typed before (drawn
// first) and receives the text. Only printable characters are taken, at most `maxLength`.
TypedLineEnd ReadTypedLine(Program& program, std::string& line, std::size_t maxLength);

}  // namespace vtl
