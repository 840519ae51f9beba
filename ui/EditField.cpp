#include "ui/EditField.h"

#include "program/Program.h"
#include "program/Waits.h"
#include "util/Text.h"

namespace vtl {

namespace {

const std::string EnterKey = "\r";
const std::string EscKey = "\x1b";
const std::string BackspaceKey = "\b";
const std::string AltQKey = std::string("\0\x10", 2);
const std::string UpKey = std::string("\0H", 2);

// What Backspace does in every line: the last character taken back and its cell blanked.
void TakeBack(Screen& screen, std::string& line) {
    if (line.empty()) return;
    line.pop_back();
    // Column() is 81 right after column 80 was written (the wrap is still pending): the last
    // character is then in column 80.
    const int column = screen.Column() - 1;
    if (column >= 1) screen.EraseCell(screen.CursorRow(), column);
}

void Take(Screen& screen, std::string& line, const std::string& key) {
    line += key;
    screen.PutText(key);
}

bool Printable(const std::string& key) {
    unsigned char c = key.size() == 1 ? static_cast<unsigned char>(key[0]) : 0;
    return c >= ' ' && c != 127;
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
            if (lastKey[0] == BackspaceKey[0]) TakeBack(screen, result);
            if (TextFind(allowed, lastKey) > 0) {
                Take(screen, result, lastKey);
                if (static_cast<int>(result.size()) >= maxLength) return EditEnd::Filled;
            }
        }
        if (WorkIsWaiting(program))
            return lastKey == EnterKey ? EditEnd::Entered : EditEnd::WorkWaiting;
    }
}

TypedLineEnd ReadTypedLine(Program& program, std::string& line, std::size_t maxLength) {
    Screen& screen = program.screen;
    if (line.size() > maxLength) line.resize(maxLength);
    screen.PutText(line);
    std::string key;
    for (;;) {
        WaitKeyOrWork(program, key);
        if (key.empty()) return TypedLineEnd::WorkWaiting;
        if (key == EscKey) return TypedLineEnd::Cancelled;
        if (key == EnterKey) {
            screen.EndLine();
            return TypedLineEnd::Entered;
        }
        if (key == BackspaceKey) {
            TakeBack(screen, line);
        } else if (Printable(key) && line.size() < maxLength) {
            Take(screen, line, key);
        }
    }
}

}  // namespace vtl
