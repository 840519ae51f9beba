#include "app/OperatorLine.h"

#include "app/TncLine.h"
#include "program/Program.h"
#include "program/TncControls.h"
#include "program/TncSend.h"
#include "program/TransmitQueue.h"
#include "screen/ScreenLayout.h"

namespace vtl {

namespace {

constexpr char Enter = '\r';
constexpr char Backspace = '\b';
constexpr char Delete = 0x7F;
constexpr char CtrlC = 0x03;

bool SameCell(const CursorPos& a, const CursorPos& b) {
    return a.row == b.row && a.column == b.column;
}

void Echo(Program& program, char c) {
    DrawMonitorCharacter(program, c, 0);
    program.operatorEchoEnd = program.MonitorCursor;
}

// The TNC's text (or a cleared screen) moved the cursor since the last echo: the line so far is
// shown again on a row of its own, so that what is edited is what is seen.
void ShowLineAgain(Program& program) {
    const std::string& line = program.operatorLine;
    if (line.empty() || SameCell(program.MonitorCursor, program.operatorEchoEnd)) return;
    if (program.MonitorCursor.column > 1) Echo(program, Enter);
    for (char c : line) Echo(program, c);
}

void TakeBack(Program& program) {
    std::string& line = program.operatorLine;
    if (line.empty()) return;
    ShowLineAgain(program);
    line.pop_back();
    CursorPos& at = program.MonitorCursor;
    if (at.column > 1) {
        Screen& screen = program.screen;
        screen.SetTextWindow(MonitorTop, MonitorBottom);
        at.column -= 1;
        screen.EraseCell(at.row, at.column);
        program.operatorEchoEnd = at;
        return;
    }
    // The character taken back ended the row above: the rest is shown on a fresh row.
    program.operatorEchoEnd = {};
    ShowLineAgain(program);
}

void SendLine(Program& program) {
    ShowLineAgain(program);
    Echo(program, Enter);
    program.transmit.Queue(CommandTransmission(program.operatorLine));
    program.operatorLine.clear();
}

void TypeCharacter(Program& program, char c) {
    switch (c) {
    case Enter:
        SendLine(program);
        return;
    case Backspace:
    case Delete:
        TakeBack(program);
        return;
    case CtrlC:
        // The TNC's own key back to command mode acts at once; the line stays for later.
        program.transmit.Queue(CommandTransmission(std::string(1, CtrlC), LineEnding::None));
        return;
    default:
        break;
    }
    // Esc and the other control keys are nobody's text (nor, to a TNC of 7-bit words, what
    // is one with the eighth bit set).
    if (IsTncControl(c)) return;
    if (program.operatorLine.size() >= OperatorLineLimit) return;
    ShowLineAgain(program);
    program.operatorLine += c;
    Echo(program, c);
}

}  // namespace

void TypeKey(Program& program, const std::string& key) {
    // An extended key that no command took (an Alt key of no command, a function key without a
    // text, a cursor key): a command key, never text.
    if (key.empty() || key[0] == '\0') return;
    for (char c : key) TypeCharacter(program, c);
}

}  // namespace vtl
