// Alt+G: the greeting sent to every station that connects. The answers are whole lines typed
// at a prompt; a prompt that must give way to waiting work comes back with its text once the
// loop has served it, so a half-typed greeting neither spills to the TNC nor is lost.
#include <algorithm>

#include "app/KeyboardCommands.h"
#include "program/Program.h"
#include "ui/EditField.h"
#include "ui/KeptPrompt.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int AltG = 34;
constexpr int GreetingLength = 50;
constexpr int RegionTop = 15, RegionBottom = 22;  // the lower text region
constexpr std::size_t LineLimit = 255;
enum Stage { AskMessage = 0, AskCorrect = 1 };

// The prompt's lines belong to the lower text region, whatever the TNC's text (rows 1-12) or a
// redrawn panel (rows 1-24) left as the window: they scroll there and go on where the update
// lines go on, so neither writes over the other nor over the bars.
void EnterRegion(Program& program) {
    Screen& screen = program.screen;
    const int row = screen.CursorRow(), column = screen.CursorColumn();
    screen.SetTextWindow(RegionTop, RegionBottom);
    if (row >= RegionTop && row <= RegionBottom) {
        screen.MoveCursor(row, column);
        return;
    }
    CursorPos at = program.WeatherAreaCursor;
    if (at.row < RegionTop || at.row > RegionBottom) at = {RegionTop, 1};
    screen.MoveCursor(at.row, std::max(at.column, 1));
}

void LeaveRegion(Program& program) {
    const Screen& screen = program.screen;
    program.WeatherAreaCursor = {std::min(screen.CursorRow(), RegionBottom), screen.CursorColumn()};
}

}  // namespace

void CommandGreeting(Program& program) {
    Screen& screen = program.screen;
    program.keyText.clear();
    std::string typed;
    int stage = ResumePrompt(program, AltG, typed);
    EnterRegion(program);
    if (stage < 0) {
        stage = AskMessage;
        program.pendingPrompt.saved = program.GreetingText;  // given back by Esc
    } else if (screen.Column() != 1) {
        screen.EndLine();
    }
    for (;;) {
        screen.Print({stage == AskMessage ? "Message:" : "Correct Y/N ", "? "}, LineEnd::Join);
        TypedLineEnd end = ReadTypedLine(program, typed, LineLimit);
        LeaveRegion(program);
        if (end == TypedLineEnd::WorkWaiting) {
            KeepPrompt(program, AltG, stage, typed);
            return;
        }
        // A wait inside the line may have redrawn the panel, which leaves its own window.
        EnterRegion(program);
        if (end == TypedLineEnd::Cancelled) {
            program.GreetingText = program.pendingPrompt.saved;
            screen.EndLine();
            LeaveRegion(program);
            return;
        }
        if (stage == AskMessage) {
            program.GreetingText = TextHead(typed, GreetingLength);
            if (program.GreetingText.empty()) return;
            screen.Print({program.GreetingText});
            LeaveRegion(program);
            stage = AskCorrect;
        } else {
            if (TextHead(typed, 1) == "y" || TextHead(typed, 1) == "Y") return;
            stage = AskMessage;
        }
        typed.clear();
    }
}

}  // namespace vtl
