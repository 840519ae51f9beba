// Alt+G: the greeting sent to every station that connects. The answers are whole lines typed
// at a prompt; a prompt that must give way to waiting work comes back with its text once the
// loop has served it, so a half-typed greeting neither spills to the TNC nor is lost.
#include "app/KeyboardCommands.h"
#include "program/Program.h"
#include "ui/TypedLine.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int AltG = 34;
constexpr int GreetingLength = 50;
constexpr std::size_t LineLimit = 255;
enum Stage { AskMessage = 0, AskCorrect = 1 };

}  // namespace

void CommandGreeting(Program& program) {
    Screen& screen = program.screen;
    program.keyText.clear();
    std::string typed;
    int stage = ResumePrompt(program, AltG, typed);
    if (stage < 0) {
        stage = AskMessage;
        program.pendingPrompt.saved = program.GreetingText;  // given back by Esc
    } else if (screen.Column() != 1) {
        screen.EndLine();
    }
    for (;;) {
        screen.Print({stage == AskMessage ? "Message:" : "Correct Y/N ", "? "}, LineEnd::Join);
        TypedLineEnd end = ReadTypedLine(program, typed, LineLimit);
        if (end == TypedLineEnd::WorkWaiting) {
            KeepPrompt(program, AltG, stage, typed);
            return;
        }
        if (end == TypedLineEnd::Cancelled) {
            program.GreetingText = program.pendingPrompt.saved;
            screen.EndLine();
            return;
        }
        if (stage == AskMessage) {
            program.GreetingText = TextHead(typed, GreetingLength);
            if (program.GreetingText.empty()) return;
            screen.Print({program.GreetingText});
            stage = AskCorrect;
        } else {
            if (TextHead(typed, 1) == "y" || TextHead(typed, 1) == "Y") return;
            stage = AskMessage;
        }
        typed.clear();
    }
}

}  // namespace vtl
