#include "app/TncLine.h"

#include <algorithm>

#include "aprs/BeaconSchedule.h"
#include "aprs/HeardWeather.h"
#include "aprs/Messages.h"
#include "aprs/PacketMonitor.h"
#include "aprs/TncLineValue.h"
#include "app/NodeOffNotice.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "program/TncSend.h"
#include "program/TransmitQueue.h"
#include "program/Windows.h"
#include "ui/Panel.h"
#include "util/DateTimeText.h"
#include "util/Numbers.h"
#include "util/Text.h"
#include "wxnode/CommandInterpreter.h"

namespace vtl {

namespace {
constexpr int ScrollbackLimit = 5000;
// Longer than any line a TNC prints; the rest of an over-long line is dropped, so that the
// checks that scan the line in every pass stay short.
constexpr std::size_t TncLineLimit = 1024;
constexpr char CarriageReturn = '\r';
constexpr int MonitorBottomRow = 12;

long TimeOfDayWhole(const Program& program) {
    return static_cast<long>(RoundToInteger(program.clock.Now().SecondsSinceMidnight()));
}

}  // namespace

// Carriage return and line feed begin a new row (an LF right after a CR adds none); every
// other byte is drawn as its glyph.
void DrawMonitorCharacter(Program& program, char c, char previous) {
    Screen& screen = program.screen;
    program.SavedCursor = {screen.CursorRow(), screen.CursorColumn()};
    screen.SetTextWindow(1, MonitorBottomRow);
    CursorPos& at = program.MonitorCursor;
    if (at.row < 1) at = {1, 1};
    // A long line goes on in the next row; the rows move up only when the window is full, so
    // the head of a line that wraps on an empty window is not scrolled away.
    if (at.column > 79) {
        at.column = 1;
        if (at.row < MonitorBottomRow) {
            ++at.row;
        } else {
            ScrollRect(screen, 1, 1, 80, at.row, 1);
        }
    }
    screen.MoveCursor(at.row, at.column);
    // A row the monitor begins is its own: what an earlier message left there goes.
    if (at.column == 1 && c != '\r' && c != '\n') {
        const Cell blank{' ', static_cast<std::uint8_t>(screen.Attribute())};
        for (int column = 1; column <= 80; ++column) CellAt(screen.Cells(), at.row, column) = blank;
    }
    if (c == '\r' || (c == '\n' && previous != '\r')) {
        screen.EndLine();
    } else if (c == 29) {
        if (at.column > 1) screen.MoveCursor(at.row, at.column - 1);
    } else if (c != '\n') {
        screen.PutText(std::string(1, c));
    }
    at = {screen.CursorRow(), std::min(screen.Column(), 80)};
}

namespace {

void HandleConnect(Program& program, const std::string& line) {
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
    // The greeting goes first; the replies to the station's first lines wait three seconds
    // after it, while the loop runs on.
    if (!program.GreetingText.empty()) {
        Transmission greeting;
        greeting.steps = {{.text = program.GreetingText, .converse = true},
                          {.pauseBefore = PauseSeconds(3), .text = "", .writes = false}};
        program.transmit.Queue(std::move(greeting));
    }
    // The access count and time are on the status row.
    RedrawStatusLineInPlace(program);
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
    // Many TNCs end their lines with CR LF: the CR ends the line, a line feed ends nothing.
    if (c == '\n') return '\n';
    if (program.TncLine.size() < TncLineLimit || c == CarriageReturn) program.TncLine += c;
    if (program.TncLine == "cmd:") program.TncLine.clear();
    if (c != CarriageReturn) return static_cast<unsigned char>(c);
    // The line is read once and handed on; TncLine keeps it, for the error trap's record,
    // until it has been handled.
    const TncLineValue line = ParseTncLine(program.TncLine);
    // A command is a line that begins with "//"; a monitored packet is one only when its
    // information field does, and only when unconnected commands were allowed (/NC): a packet
    // heard during a session is not the connected station speaking. A command goes to the
    // WxNode interpreter and to nothing else.
    bool command = IsCommandLine(line) && (line.kind != TncLineKind::MonitoredPacket ||
                                           program.UnconnectedCommands == 1);
    if (command) {
        InterpretCommandLine(program, line);
    } else {
        HandleTncLine(program, line);
    }
    program.TncLine.clear();
    return static_cast<unsigned char>(c);
}

void HandleTncLine(Program& program, const TncLineValue& line) {
    // A connect notice and a weather query are consumed: nothing after them sees the line.
    if (line.notice == TncNotice::Connected) {
        HandleConnect(program, line.text);
        return;
    }
    if (AnswerWxQuery(program, line)) return;
    // Weather and messages are known by their information field, whatever the destination.
    MonitorLine(program, line);
    const HeardReport heard = ParseWeatherReport(program, line);
    // A weather report is no message. After a report the control code is looked for in what
    // the report kept of the line, and only while that still ends the line: not after a cut
    // comment, not once it went to BEACON.LOG without its carriage return.
    if (heard == HeardReport::None) ReceiveMessage(program, line);
    const std::string rest = heard == HeardReport::None    ? line.text
                             : heard == HeardReport::Taken ? line.reportText
                                                           : std::string();
    const std::string& code = program.config.RemoteControlCode;
    if (!code.empty() && !rest.empty() && rest.back() == CarriageReturn &&
        TextFind(rest, code) > 0) {
        program.WxNodeOff = program.WxNodeOff ? 0 : -1;
        // To the connected station, or on the air when no one is connected.
        program.transmit.QueueReplyLine(program.WxNodeOff == -1 ? "WxNode OFF" : "WxNode ON");
        program.SavedCursor = {program.screen.CursorRow(), program.screen.CursorColumn()};
        DrawStatusLine(program);
        DrawPanel(program);
        RestoreTextRegion(program);
    }
}

bool CheckDisconnect(Program& program) {
    if (TncNoticeAt(program.TncLine, "** DIS") == 0) return false;
    program.TncLine.clear();
    program.StationConnected = 0;
    program.ConnectTimerStart = 0;
    program.ConnectTimerOn = 0;
    DrawStatusLine(program);
    DrawPanel(program);
    if (program.WxNodeOff != 0) ShowNodeOffNotice(program);
    return true;
}

void CheckConnectTimeout(Program& program, const std::string& keyText) {
    if (program.ConnectTimerOn != 1) return;
    if (!keyText.empty()) program.ConnectTimerStart = TimeOfDayWhole(program);
    if (program.clock.Now().SecondsSinceMidnight() > program.ConnectTimerStart + 600) {
        program.transmit.QueueReplyLine("WxNode Timed Out...");
        // A line still arriving is given up.
        program.TncLine = "//BYE";
        InterpretCommandLine(program, ParseTncLine(program.TncLine));
        program.TncLine.clear();
        program.ConnectTimerOn = 0;
    }
}

}  // namespace vtl
