#include "ui/EditField.h"

#include "program/Program.h"
#include "program/Waits.h"
#include "util/Text.h"

namespace vtl {

namespace {

const std::string EnterKey = "\r";
const std::string EscKey = "\x1b";
const std::string AltQKey = std::string("\0\x10", 2);
const std::string UpKey = std::string("\0H", 2);

void EraseLeftOfCursor(Screen& screen) {
    // Column() is 81 right after column 80 was written.
    int column = screen.Column() - 1;
    if (column < 1) return;
    int row = screen.CursorRow();
    screen.MoveCursor(row, column);
    screen.PutText(" ");
    screen.MoveCursor(row, column);
}

}  // namespace

EditEnd EditField(Program& program, std::string& lastKey, const std::string& allowed,
                  std::string& result, int maxLength) {
    result.clear();
    lastKey.clear();
    Screen& screen = program.screen;
    for (;;) {
        if (lastKey == EnterKey) return EditEnd::Entered;
        // Blocks until a key arrives or work is waiting; the key of that same poll is kept.
        WaitKeyOrWork(program, lastKey);
        // Only ordinary keys: the scan code of an extended key is no letter.
        if (lastKey.size() == 1) lastKey = UpperText(lastKey);
        if (!lastKey.empty()) {
            if (lastKey == AltQKey || lastKey == EscKey) {
                result = "Q";
                return EditEnd::Quit;
            }
            if (lastKey == UpKey) {
                result = "UP";
                return EditEnd::Up;
            }
            if (lastKey[0] == '\b' && !result.empty()) {
                EraseLeftOfCursor(screen);
                result.pop_back();
            }
            if (TextFind(allowed, lastKey) > 0) {
                result += lastKey;
                screen.PutText(lastKey);
                if (static_cast<int>(result.size()) >= maxLength) return EditEnd::Filled;
            }
        }
        if (WorkIsWaiting(program))
            return lastKey == EnterKey ? EditEnd::Entered : EditEnd::WorkWaiting;
    }
}

}  // namespace vtl
