#include "ui/WindowCommands.h"

#include "program/Program.h"
#include "program/StatusLine.h"
#include "program/Windows.h"
#include "screen/ScreenLayout.h"
#include "ui/Panel.h"
#include "ui/PopupWindows.h"

namespace vtl {

namespace {

// A window that ends by an error still gives the screen, the bars and the clock back, so the
// main loop goes on with its own screen.
template <typename Content, typename Close>
void RunThenClose(Content content, Close close) {
    try {
        content();
    } catch (...) {
        close();
        throw;
    }
    close();
}

void ClockBackOn(Program& program) { program.screenClock.ClockSwitch(program.ClockEnabled != 0); }

// The full-screen lists cover the clock's place: it is off while they are open.
void FullScreenList(Program& program, void (*window)(Program&)) {
    program.screenClock.ClockSwitch(ClockOff);
    OpenFullScreen(program, program.screen.CursorRow());
    RunThenClose([&] { window(program); },
                 [&] {
                     program.screen.SetTextWindow(TextTop, TextBottom);
                     RestoreScreen(program);
                     DrawPanel(program);
                     ClockBackOn(program);
                 });
}

// The record windows stay above the clock's row; the cursor is not kept.
void RecordWindow(Program& program, int bottomRow, void (*window)(Program&)) {
    SaveScreen(program);
    DrawFrame(program.screen, 20, 4, 60, bottomRow, "", SingleLineFrame, FrameShadow, Black, LightGrey);
    RunThenClose([&] { window(program); },
                 [&] {
                     program.screen.SetTextWindow(TextTop, TextBottom);
                     RestoreScreen(program);
                     DrawPanel(program);
                     program.keyText.clear();
                 });
}

void Viewer(Program& program, int asksName) {
    program.screenClock.ClockSwitch(ClockOff);
    program.ViewerAsksName = asksName;
    OpenFullScreen(program, program.screen.CursorRow());
    RunThenClose([&] { FileViewer(program); },
                 [&] {
                     program.screen.SetTextWindow(TextTop, TextBottom);
                     RestoreScreen(program);
                     DrawStatusLine(program);
                     DrawPanel(program);
                     program.keyText.clear();
                     program.ViewerAsksName = 0;
                     ClockBackOn(program);
                 });
}

}  // namespace

void CommandEveryUpdate(Program& program) { FullScreenList(program, UpdateHistoryWindow); }
void CommandTrafficCount(Program& program) { FullScreenList(program, TrafficWindow); }
void CommandHelp(Program& program) { FullScreenList(program, HelpWindow); }
void CommandAllBeacons(Program& program) { FullScreenList(program, ReceivedBeaconsWindow); }

void CommandYesterday(Program& program) { RecordWindow(program, 11, ShowYesterdayWindow); }
void CommandLongTerm(Program& program) { RecordWindow(program, 10, ShowLongTermWindow); }

void CommandViewer(Program& program) { Viewer(program, 1); }
void CommandReadMessages(Program& program) { Viewer(program, 0); }

}  // namespace vtl
