#include "app/NodeOffNotice.h"

#include "program/Program.h"
#include "program/StatusLine.h"
#include "screen/ScreenLayout.h"
#include "ui/Panel.h"

namespace vtl {

namespace {
constexpr double NoticeSeconds = 2 * 18 * TickSeconds;
}

void ShowNodeOffNotice(Program& program) {
    Screen& screen = program.screen;
    NodeOffNoticeData& notice = program.nodeOffNotice;
    int top = screen.WindowTop(), bottom = screen.WindowBottom();
    int row = screen.CursorRow(), column = screen.CursorColumn();
    int fg = screen.Foreground(), bg = screen.Background();
    // A second notice before the first has gone keeps the first one's picture of the screen.
    if (!notice.shown) {
        SaveScreenImage(screen, notice.under);
        notice.covers.fill(false);
    }
    screen.SetTextWindow();
    DrawFrame(screen, 12, 13, 32, 15, "Notice", SingleLineFrame, FrameShadow, Black, LightGrey);
    screen.SetColors(BarColors);
    screen.PrintAt(14, 15, "Wx Node is OFF");
    SaveScreenImage(screen, notice.drawn);
    for (std::size_t i = 0; i < notice.drawn.size(); ++i)
        notice.covers[i] = notice.covers[i] || notice.drawn[i] != notice.under[i];
    program.platform.Bell();
    notice.shown = true;
    notice.endsAt = program.platform.MonotonicSeconds() + NoticeSeconds;
    screen.SetColors(fg, bg);
    screen.SetTextWindow(top, bottom);
    screen.MoveCursor(row, column);
}

void ServeNodeOffNotice(Program& program) {
    NodeOffNoticeData& notice = program.nodeOffNotice;
    if (!notice.shown) return;
    CellGrid& cells = program.screen.Cells();
    // Whatever was drawn into the notice's cells since (the panel, an update line) is what
    // lies under it now; the notice stays on top until its time is over.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!notice.covers[i] || cells[i] == notice.drawn[i]) continue;
        notice.under[i] = cells[i];
        cells[i] = notice.drawn[i];
    }
    if (program.platform.MonotonicSeconds() < notice.endsAt) return;
    notice.shown = false;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (notice.covers[i]) cells[i] = notice.under[i];
    Screen& screen = program.screen;
    int top = screen.WindowTop(), bottom = screen.WindowBottom();
    int row = screen.CursorRow(), column = screen.CursorColumn();
    int fg = screen.Foreground(), bg = screen.Background();
    // The bars under the notice are drawn anew.
    DrawStatusLine(program);
    DrawPanel(program);
    screen.SetColors(fg, bg);
    screen.SetTextWindow(top, bottom);
    screen.MoveCursor(row, column);
}

double NextNoticeDeadline(const Program& program) {
    return program.nodeOffNotice.shown ? program.nodeOffNotice.endsAt : Forever;
}

}  // namespace vtl
