#include "program/StatusLine.h"

#include <algorithm>

#include "program/DiskState.h"
#include "program/Program.h"
#include "program/ScreenUnits.h"
#include "program/TransmitQueue.h"
#include "screen/ScreenLayout.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

const std::string FullBlocks(80, '\xDB');

// Row 24 between the beacon-log mark and the upload mark: what the program is riding out, the
// station's device gone first, then the disk, then report pages that failed (a TNC gone is
// "TNC DOWN" further on).
constexpr int NoticeWidth = 8;

std::string FaultNotice(const Program& program) {
    std::string notice;
    if ((program.stationPort && program.stationPort->LinkDown()) || program.sensorStationDown)
        notice = "WX DOWN";
    else if (DiskFull(program))
        notice = DiskNotice(program);
    else if (program.reportPages.failing)
        notice = "PAGE ERR";
    return notice + Blanks(NoticeWidth - static_cast<int>(notice.size()));
}

}  // namespace

void DrawStatusLine(Program& program) {
    Screen& screen = program.screen;
    screen.SetTextWindow();
    screen.SetColors(NormalColors);
    // Full blocks in light grey: the bars, under whatever is written into them.
    screen.PrintAt(HeaderRow, 1, FullBlocks);
    screen.PrintAt(ValuesRow, 1, FullBlocks);

    screen.SetColors(BarColors);
    std::string header = std::string("  WIND (") + SpeedName(program) +
                         ")   TEMP/CHILL   BAROM   HUMID    RAIN     DEWPT";
    screen.PrintAt(HeaderRow, 1, (program.MessageWaiting == 1 ? " MSG    " : Blanks(8)) + header);
    screen.PrintAt(ExtremesRow, 1, Blanks(80));

    screen.SetColors(NormalColors);
    if (program.ReceiveOnlyMode == 1) {
        screen.PrintAt(StatusRow, BeaconColumn, "MONITOR MODE");
    } else {
        screen.MoveCursor(StatusRow, BeaconColumn);
        if (program.BeaconOn != 0)
            screen.Print({"  BEACON ", FormatPicture("### min.", program.BeaconInterval * 5)});
        else
            screen.Print({"  BEACON ", "OFF        "});
    }
    screen.MoveCursor(StatusRow, BeaconLogColumn);
    screen.Print({program.BeaconLogOn != 0 ? "*" : " "});
    // A network TNC that cannot be reached; the loop redraws the row when that changes.
    program.tncLinkShownDown = program.tncPort && program.tncPort->LinkDown();
    screen.PrintAt(StatusRow, TncDownColumn, program.tncLinkShownDown ? "TNC DOWN" : Blanks(8));
    DrawAprsIsMark(program);
    // A packet waiting for the connected station to leave.
    screen.PrintAt(StatusRow, HeldColumn, program.transmit.Held() ? "TX HELD" : Blanks(7));
    screen.PrintAt(StatusRow, NoticeColumn, FaultNotice(program));
    screen.MoveCursor(StatusRow, WxNodeColumn);
    screen.Print({"WxNODE ", program.WxNodeOff != 0 ? "OFF" : " ON"});

    // Row 25 is written without line ends: its last cell must not scroll the screen.
    std::string title = "Ventrolo Q7 ver " + TextTail(program.VersionText, 4);
    screen.PrintAt(TitleRow, 1, title + Blanks(61 - static_cast<int>(title.size())) +
                              "Press ALT+q to quit");
    screen.MoveCursor(TitleRow, AccessesColumn);
    screen.Print({"Accesses:", program.AccessCount, " Last at ", program.LastAccessTime},
                 LineEnd::Join);

    screen.SetTextWindow(TextTop, TextBottom);
}

void DrawAprsIsMark(Program& program) {
    const AprsIsData& upload = program.AprsIs;
    if (!upload.configured || program.ReceiveOnlyMode == 1) return;
    std::string mark = "APRS-IS";
    if (upload.failuresInRow > 0)
        mark += " !" + std::to_string(std::min(upload.failuresInRow, 999));
    else if (upload.uploads > 0)
        mark += " OK";
    Screen& screen = program.screen;
    const int top = screen.WindowTop(), bottom = screen.WindowBottom();
    const int row = screen.CursorRow(), column = screen.CursorColumn();
    const int foreground = screen.Foreground(), background = screen.Background();
    screen.SetTextWindow();
    screen.SetColors(NormalColors);
    screen.PrintAt(StatusRow, AprsIsColumn, mark + Blanks(12 - static_cast<int>(mark.size())));
    screen.SetColors(foreground, background);
    screen.SetTextWindow(top, bottom);
    screen.MoveCursor(row, column);
}

void RedrawStatusLineInPlace(Program& program) {
    Screen& screen = program.screen;
    int top = screen.WindowTop(), bottom = screen.WindowBottom();
    int row = screen.CursorRow(), column = screen.CursorColumn();
    DrawStatusLine(program);
    screen.SetTextWindow(top, bottom);
    screen.MoveCursor(row, column);
}

}  // namespace vtl
