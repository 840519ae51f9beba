#include "app/TncLine.h"

#include <algorithm>

#include "aprs/BeaconSchedule.h"
#include "aprs/HeardWeather.h"
#include "aprs/Messages.h"
#include "aprs/PacketMonitor.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "program/TncSend.h"
#include "program/Windows.h"
#include "ui/Panel.h"
#include "util/DateTimeText.h"
#include "util/Numbers.h"
#include "util/Text.h"
#include "wxnode/CommandInterpreter.h"

namespace vtl {

namespace {
constexpr int ScrollbackLimit = 5000;
constexpr char CarriageReturn = '\r';

long TimeOfDayWhole(const Program& program) {
    return static_cast<long>(RoundToInteger(program.clock.Now().SecondsSinceMidnight()));
}

// Carriage return and line feed begin a new row (an LF right after a CR adds none); every
// other byte is drawn as its glyph.
void DrawMonitorCharacter(Program& program, char c, char previous) {
    Screen& screen = program.screen;
    program.SavedCursor = {screen.CursorRow(), screen.CursorColumn()};
    screen.SetTextWindow(1, 12);
    CursorPos& at = program.MonitorCursor;
    if (at.row < 1) at = {1, 1};
    if (at.column > 79) {
        at.column = 1;
        ScrollRect(screen, 1, 1, 80, at.row, 1);
    }
    screen.MoveCursor(at.row, at.column);
    if (c == '\r' || (c == '\n' && previous != '\r')) {
        screen.EndLine();
    } else if (c == 29) {
        if (at.column > 1) screen.MoveCursor(at.row, at.column - 1);
    } else if (c != '\n') {
        screen.PutText(std::string(1, c));
    }
    at = {screen.CursorRow(), std::min(screen.Column(), 80)};
}

void HandleConnect(Program& program) {
    std::string& line = program.TncLine;
    program.StationConnected = 1;
    program.ConnectTimerStart = TimeOfDayWhole(program);
    program.ConnectTimerOn = 1;
    for (int i = 10; i >= 2; --i) program.ConnectLog[i] = program.ConnectLog[i - 1];
    program.AccessCount += 1;
    program.LastAccessTime = TimeText(program.clock.Now());
    int p1 = TextFind(line, "*");
    int p2 = TextFind(line, "]");
    if (p2 < p1 + 14) {
        program.ConnectLog[1].clear();
    } else {
        std::string entry = TextSlice(line, p1 + 17, p2 - p1 - 13);
        int length = RemoveChar(entry, "\a");
        program.ConnectLog[1] = TextHead(entry, length);
    }
    if (!program.GreetingText.empty()) {
        SendToTnc(program, program.GreetingText);
        WaitSeconds(program.platform, 3);
    }
    line.clear();
}

}  // namespace

int HandleTncCharacter(Program& program) {
    int code = program.tncPort->ReadChar();
    if (code < 0) return -1;
    char c = static_cast<char>(code);
    if (c == 8) c = 29;
    char previous = program.ScrollbackText.empty() ? 0 : program.ScrollbackText.back();
    program.ScrollbackText += c;
    if (program.ScrollbackText.size() > ScrollbackLimit) program.ScrollbackText.erase(0, 80);
    DrawMonitorCharacter(program, c, previous);
    program.TncLine += c;
    if (program.TncLine == "cmd:") program.TncLine.clear();
    if (c == CarriageReturn && TextFind(UpperText(program.TncLine), "//") > 0) {
        InterpretCommandLine(program);
        program.TncLine.clear();
    }
    if (c == CarriageReturn) HandleTncLine(program);
    return static_cast<unsigned char>(c);
}

void HandleTncLine(Program& program) {
    std::string& line = program.TncLine;
    if (TextFind(line, "** CON") > 0) HandleConnect(program);
    if (AnswerWxQuery(program, line)) line.clear();
    // Weather and messages are known by their information field, whatever the destination.
    MonitorLine(program);
    ParseWeatherReport(program);
    ReceiveMessage(program);
    if (!line.empty() && line.back() == CarriageReturn &&
        TextFind(line, program.config.RemoteControlCode) > 0) {
        program.WxNodeOff = program.WxNodeOff ? 0 : -1;
        SendToTnc(program, program.WxNodeOff == -1 ? "WxNode OFF" : "WxNode ON");
        program.SavedCursor = {program.screen.CursorRow(), program.screen.CursorColumn()};
        DrawStatusLine(program);
        DrawPanel(program);
        RestoreTextRegion(program);
    }
    line.clear();
}

bool CheckDisconnect(Program& program) {
    if (TextFind(program.TncLine, "** DIS") == 0) return false;
    program.TncLine.clear();
    program.StationConnected = 0;
    program.ConnectTimerStart = 0;
    program.ConnectTimerOn = 0;
    if (program.WxNodeOff != 0) {
        Screen& screen = program.screen;
        OpenFullScreen(program, screen.CursorRow());
        DrawFrame(screen, 12, 13, 32, 15, "Notice", 1, 2, 0, 7);
        screen.SetColors(0, 7);
        screen.PrintAt(14, 15, "Wx Node is OFF");
        program.platform.Bell();
        WaitSeconds(program.platform, 2);
        screen.SetColors(7, 0);
        screen.SetTextWindow(15, 22);
        RestoreScreen(program);
        DrawPanel(program);
        WaitSeconds(program.platform, 2);
    }
    DrawStatusLine(program);
    DrawPanel(program);
    return true;
}

void CheckConnectTimeout(Program& program, const std::string& keyText) {
    if (program.ConnectTimerOn != 1) return;
    if (!keyText.empty()) program.ConnectTimerStart = TimeOfDayWhole(program);
    if (program.clock.Now().SecondsSinceMidnight() > program.ConnectTimerStart + 600) {
        SendToTnc(program, "WxNode Timed Out...");
        program.TncLine = "//BYE";
        InterpretCommandLine(program);
        program.TncLine.clear();
        program.ConnectTimerOn = 0;
    }
}

}  // namespace vtl
