/*
 * Matches the pass's key text against tables of scan codes and runs the handler that fits, on the
 * Program that all handlers share. The first group is tried with its own table and the second with
 * another; a handler that empties the key text leaves nothing for a later lookup to match. The
 * connect log screen stands apart from the tables and waits for a key before it puts the display
 * back.
 */
#include "core/KeyboardCommands.h"

#include <filesystem>
#include <span>

#include "aprs/BeaconCommands.h"
#include "aprs/TncCommands.h"
#include "core/Program.h"
#include "core/Waits.h"
#include "core/Windows.h"
#include "ui/Panel.h"
#include "util/Error.h"

namespace vtl {

namespace {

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

// The key text is emptied before the removal, so the key is used up even when an error is raised.
// Removal reports false without an error code when WX.ERR does not exist, which becomes
// FileNotFound.
void KillErrorLog(Program& program) {
    program.keyText.clear();
    std::error_code ec;
    if (!std::filesystem::remove(program.paths.File("WX.ERR"), ec))
        RaiseError(ec ? ErrorCodeFromErrno(ec.value()) : err::FileNotFound, "WX.ERR");
}

// A -1/0 switch shown on the status rows: flipped, then the rows and the panel redrawn.
void ToggleShownSwitch(Program& program, int& flag) {
    // Any nonzero value counts as on and becomes 0; only 0 becomes -1.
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
    program.MonitorCursor = {1, 1};
}

bool RunFrom(Program& program, std::span<const Command> commands) {
    // An extended key is exactly two characters, a zero and the scan code: zero then 48 runs
    // CommandBeaconOnOff, while a typed "0" has one character and matches nothing.
    if (program.keyText.size() != 2 || program.keyText[0] != '\0') return false;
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
        {48, CommandBeaconOnOff},
        {20, CommandTransmitBeacon},
    };
    RunFrom(program, first);
    return PassFlow::Continue;
}

void RunSecondCommandGroup(Program& program) {
    static constexpr Command second[] = {
        {22, CommandDigiPaths},   {83, ClearScreen},      {31, ClearScrollback},
        {33, CommandInitTnc},     {36, KillErrorLog},     {17, ToggleBeaconLog},
        {23, CommandSetTncTime},  {45, ToggleWxNode},
    };
    RunFrom(program, second);
}

void ShowConnectLog(Program& program) {
    Screen& screen = program.screen;
    // The cursor is noted before the window change and the printing move it.
    SaveCursor(program);
    program.screenClock.ClockSwitch(false);
    screen.SetTextWindow(1, 22);
    SaveScreen(program);
    screen.ClearWindow();
    for (int i = 1; i <= 10; ++i) {
        const std::string& entry = program.ConnectLog[i];
        if (entry.empty()) continue;
        size_t bracket = entry.find(']');
        // Keeps the text through the bracket and one character after it: "ab] cd" has its bracket
        // at 2, so four characters, "ab] ", are shown.
        screen.PrintAt(i, 1, bracket == std::string::npos ? entry : entry.substr(0, bracket + 2));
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
    program.keyText.clear();
}

}  // namespace vtl
