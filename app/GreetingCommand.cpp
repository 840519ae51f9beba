// Alt+G: the greeting sent to every station that connects. The answers are whole lines; like
// the exit confirmation, the prompt holds the loop until the line is ended, so that a half-typed
// greeting never spills to the TNC as typed text.
#include "app/KeyboardCommands.h"
#include "program/Program.h"
#include "program/Waits.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int GreetingLength = 50;
constexpr int LineLimit = 255;

// Echoes what is typed at the cursor; Backspace takes back the last character and Enter ends
// the line. Other control and extended keys are ignored. Empty when the program must end.
std::string ReadTypedLine(Program& program) {
    Screen& screen = program.screen;
    std::string line;
    for (;;) {
        std::string key = WaitKey(program);
        if (key.empty()) return {};  // termination requested
        if (key == "\r") break;
        if (key.size() != 1) continue;
        unsigned char c = static_cast<unsigned char>(key[0]);
        if (c == '\b') {
            if (line.empty()) continue;
            line.pop_back();
            int column = screen.Column() - 1;
            if (column >= 1) {
                screen.MoveCursor(screen.CursorRow(), column);
                screen.PutText(" ");
                screen.MoveCursor(screen.CursorRow(), column);
            }
        } else if (c >= ' ' && static_cast<int>(line.size()) < LineLimit) {
            line += key;
            screen.PutText(key);
        }
    }
    screen.EndLine();
    return line;
}

}  // namespace

void CommandGreeting(Program& program) {
    Screen& screen = program.screen;
    program.keyText.clear();
    for (;;) {
        screen.Print({"Message:", "? "}, LineEnd::Join);
        program.GreetingText = ReadTypedLine(program);
        if (program.GreetingText.empty()) return;
        program.GreetingText = TextHead(program.GreetingText, GreetingLength);
        screen.Print({program.GreetingText});
        screen.Print({"Correct Y/N ", "? "}, LineEnd::Join);
        std::string answer = ReadTypedLine(program);
        if (TextHead(answer, 1) == "y" || TextHead(answer, 1) == "Y") return;
        if (program.platform.TerminationRequested()) return;
    }
}

}  // namespace vtl
