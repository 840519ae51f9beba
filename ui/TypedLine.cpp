/*
 * Reads a prompt's line key by key and can park it half typed. A command first calls ResumePrompt,
 * passes the text to ReadTypedLine and, on WorkWaiting, hands it to KeepPrompt. There is one slot,
 * program.pendingPrompt, so keeping a second prompt replaces the first.
 */
#include "ui/TypedLine.h"

#include "program/Program.h"
#include "program/Waits.h"

namespace vtl {

namespace {

// Column() is 81 right after column 80 was written (the wrap is still pending): the last
// character is then in column 80.
void EraseLastCharacter(Screen& screen) {
    int column = screen.Column() - 1;
    if (column < 1) return;
    int row = screen.CursorRow();
    screen.MoveCursor(row, column);
    screen.PutText(" ");
    screen.MoveCursor(row, column);
}

}  // namespace

TypedLineEnd ReadTypedLine(Program& program, std::string& line, std::size_t maxLength) {
    Screen& screen = program.screen;
    if (line.size() > maxLength) line.resize(maxLength);
    screen.PutText(line);
    std::string key;
    for (;;) {
        WaitKeyOrWork(program, key);
        // An empty key means the wait ended for work; `line` keeps what was typed.
        if (key.empty()) return TypedLineEnd::WorkWaiting;
        if (key == "\x1b") return TypedLineEnd::Cancelled;
        if (key == "\r") {
            screen.EndLine();
            return TypedLineEnd::Entered;
        }
        if (key == "\b") {
            if (line.empty()) continue;
            line.pop_back();
            EraseLastCharacter(screen);
            continue;
        }
        // Keys that arrive as more than one character become 0 and are ignored. The unsigned cast
        // lets codes above 127 through.
        unsigned char c = key.size() == 1 ? static_cast<unsigned char>(key[0]) : 0;
        if (c >= ' ' && c != 127 && line.size() < maxLength) {
            line += key;
            screen.PutText(key);
        }
    }
}

void KeepPrompt(Program& program, int scanCode, int stage, const std::string& typed) {
    PendingPromptData& pending = program.pendingPrompt;
    pending.scanCode = scanCode;
    pending.stage = stage;
    pending.typed = typed;
}

int ResumePrompt(Program& program, int scanCode, std::string& typed) {
    PendingPromptData& pending = program.pendingPrompt;
    // Another command's prompt stays kept, and `typed` is left as it was.
    if (pending.scanCode != scanCode) return -1;
    pending.scanCode = 0;
    typed = pending.typed;
    return pending.stage;
}

}  // namespace vtl
