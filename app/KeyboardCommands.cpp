/*
 * Runs the handler whose scan code matches the pass's key text, looking through one of two fixed
 * tables. Handlers share state through Program: those here that draw put the panel, status rows or
 * text region back afterwards, and they empty keyText so that the main loop does not hand the key
 * on to TypeKey. A key found in neither table stays in keyText for the later steps of the pass,
 * where PgDn brings the main loop to ShowConnectLog.
 */
#include "app/KeyboardCommands.h"

#include <filesystem>
#include <span>

#include "app/TncLine.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "program/Waits.h"
#include "program/Windows.h"
#include "screen/ScreenLayout.h"
#include "ui/BeaconCommands.h"
#include "ui/ComposeMessage.h"
#include "ui/Panel.h"
#include "ui/TncCommands.h"
#include "ui/WindowCommands.h"
#include "util/Error.h"

namespace vtl {

namespace {

// Scan codes of the Alt keys of the two groups.
namespace key {
constexpr int AltA = 30, AltB = 48, AltC = 46, AltD = 32, AltE = 18, AltF = 33, AltG = 34,
              AltH = 35, AltI = 23, AltJ = 36, AltL = 38, AltM = 50, AltO = 24, AltR = 19,
              AltS = 31, AltT = 20, AltU = 22, AltV = 47, AltW = 17, AltX = 45, AltY = 21,
              AltZ = 44;
}  // namespace key

struct Command {
    int scanCode;
    void (*run)(Program&);
};

void SaveCursor(Program& program) {
    program.SavedCursor = {program.screen.CursorRow(), program.screen.CursorColumn()};
}

void ClearScrollback(Program& program) {
    program.ScrollbackText.clear();
    program.keyText.clear();
}

void KillErrorLog(Program& program) {
    // Emptied before the removal, so the key is already used up when an error is raised.
    program.keyText.clear();
    std::error_code ec;
    // remove() returns false both for a missing file and for a failure; only the failure sets ec,
    // so a clear ec means there was no WX.ERR to delete.
    if (!std::filesystem::remove(program.paths.File("WX.ERR"), ec))
        RaiseError(ec ? ErrorCodeFromErrno(ec.value()) : err::FileNotFound, "WX.ERR");
}

// A -1/0 switch shown on the status rows: flipped, then the rows and the panel redrawn.
void ToggleShownSwitch(Program& program, int& flag) {
    // Any nonzero value turns to 0, and 0 turns to -1.
    flag = flag ? 0 : -1;
    SaveCursor(program);
    DrawStatusLine(program);
    DrawPanel(program);
    RestoreTextRegion(program);
    program.keyText.clear();
}

void ToggleBeaconLog(Program& program) { ToggleShownSwitch(program, program.BeaconLogOn); }
void ToggleWxNode(Program& program) { ToggleShownSwitch(program, program.WxNodeOff); }

void ClearScreen(Program& program) {
    program.screen.SetTextWindow();
    program.screen.ClearWindow();
    DrawStatusLine(program);
    program.keyText.clear();
    program.WeatherAreaCursor.row = 1;
    // Moving MonitorCursor away from operatorEchoEnd makes ShowLineAgain echo a half-typed
    // operator line anew at the next character.
    program.MonitorCursor = {1, 1};
}

void CommandScrollback(Program& program) {
    program.screenClock.ClockSwitch(ClockOff);
    OpenFullScreen(program, program.screen.CursorRow());
    auto close = [&program] {
        program.screen.SetTextWindow(TextTop, TextBottom);
        RestoreScreen(program);
        DrawPanel(program);
        RestoreTextRegion(program);
        program.keyText.clear();
        // The clock comes back only if it was enabled; a plain "on" would start one the operator
        // had switched off.
        program.screenClock.ClockSwitch(program.ClockEnabled == 1);
    };
    // A failed save to TMP.VTL still gives the screen and the clock back.
    try {
        ShowScrollback(program);
    } catch (...) {
        close();
        throw;
    }
    close();
}

// True means a handler ran, not that it succeeded or emptied keyText.
bool RunFrom(Program& program, std::span<const Command> commands) {
    // An extended key is a NUL followed by its scan code: Alt+E arrives as the two characters 0
    // and 18. Ordinary text fails this test.
    if (program.keyText.size() != 2 || program.keyText[0] != '\0') return false;
    // Through unsigned char, since a code above 127 could otherwise turn negative and match no
    // entry.
    int scan = static_cast<unsigned char>(program.keyText[1]);
    for (const Command& command : commands) {
        if (command.scanCode == scan) {
            command.run(program);
            return true;
        }
    }
    return false;
}

}  // namespace

PassFlow RunFirstCommandGroup(Program& program) {
    static constexpr Command first[] = {
        {key::AltE, CommandEveryUpdate}, {key::AltY, CommandYesterday},
        {key::AltL, CommandLongTerm},    {key::AltD, DosShell},
        {key::AltB, CommandBeaconOnOff}, {key::AltO, CommandComposeMessage},
        {key::AltG, CommandGreeting},    {key::AltT, CommandTransmitBeacon},
    };
    // Compared before RunFrom, because the handler may empty keyText.
    const bool shell = program.keyText == ExtendedKey(key::AltD);
    if (RunFrom(program, first) && shell) return PassFlow::SkipToStationPort;
    return PassFlow::Continue;
}

void RunSecondCommandGroup(Program& program) {
    static constexpr Command second[] = {
        {key::AltU, CommandDigiPaths},     {key::AltR, CommandTrafficCount},
        {scan::Del, ClearScreen},          {scan::PgUp, CommandScrollback},
        {key::AltH, CommandHelp},          {key::AltA, CommandAllBeacons},
        {key::AltS, ClearScrollback},      {key::AltF, CommandInitTnc},
        {key::AltJ, KillErrorLog},         {key::AltW, ToggleBeaconLog},
        {key::AltZ, CommandSetClock},      {key::AltV, CommandViewer},
        {key::AltM, CommandReadMessages},  {key::AltI, CommandSetTncTime},
        {key::AltC, CopyLogFiles},         {key::AltX, ToggleWxNode},
    };
    // The result is not needed: an unmatched key is still in keyText for the caller.
    RunFrom(program, second);
}

void ShowConnectLog(Program& program) {
    Screen& screen = program.screen;
    SaveCursor(program);
    program.screenClock.ClockSwitch(ClockOff);
    screen.SetTextWindow(MonitorTop, TextBottom);
    SaveScreen(program);
    screen.ClearWindow();
    // Entries count from 1 and entry i goes to row i, so an empty entry leaves its row blank.
    for (int i = 1; i <= 10; ++i) {
        const std::string& entry = program.ConnectLog[i];
        if (entry.empty()) continue;
        size_t bracket = entry.find(']');
        // Keeps the text through the first ']' and one character more: "AB]\rxyz" has its bracket
        // at 2, gives the four characters "AB]\r", and loses the CR below. substr stops at the end
        // when ']' comes last.
        std::string shown = bracket == std::string::npos ? entry : entry.substr(0, bracket + 2);
        // The connect line's carriage return ends the row instead of showing as a glyph.
        if (!shown.empty() && shown.back() == '\r') shown.pop_back();
        screen.MoveCursor(i, 1);
        screen.Print({shown});
    }
    screen.Print({""});
    screen.Print({""});
    screen.Print({"Press any key to continue..."});
    std::string key;
    WaitKeyOrWork(program, key);
    RestoreScreen(program);
    program.screenClock.ClockSwitch(program.ClockEnabled == 1);
    DrawPanel(program);
    RestoreTextRegion(program);
    // Key text left here would make NothingToDo false, and the loop would start another pass
    // instead of waiting.
    program.keyText.clear();
}

}  // namespace vtl
