// The one-line entry field of the dialogs: typed at the cursor, only the allowed characters,
// upper case, up to a length. It gives way when an update falls due or a receive buffer fills.
#pragma once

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

}  // namespace vtl
