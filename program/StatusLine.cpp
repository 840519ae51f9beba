#include "program/StatusLine.h"

#include <algorithm>

#include "program/DiskState.h"
#include "program/Program.h"
#include "program/ScreenUnits.h"
#include "program/TransmitQueue.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

const std::string FullBlocks(80, '\xDB');

// Row 24 between the beacon-log mark and the upload mark: what the program is riding out, the
// station's device gone first, then the disk, then report pages that failed (a TNC gone is
// "TNC DOWN" further on).
constexpr int NoticeColumn = 36;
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
    screen.SetTextWindow(1, 25);
    screen.SetColors(7, 1);
    // Full blocks in light grey: the bars, under whatever is written into them.
    screen.PrintAt(13, 1, FullBlocks);
    screen.PrintAt(14, 1, FullBlocks);

    screen.SetColors(0, 7);
    std::string header = std::string("  WIND (") + SpeedName(program) +
                         ")   TEMP/CHILL   BAROM   HUMID    RAIN     DEWPT";
    screen.PrintAt(13, 1, (program.MessageWaiting == 1 ? " MSG    " : Blanks(8)) + header);
    screen.PrintAt(23, 1, Blanks(80));

    screen.SetColors(7, 1);
    if (program.ReceiveOnlyMode == 1) {
        screen.PrintAt(24, 1, "MONITOR MODE");
    } else {
        screen.MoveCursor(24, 1);
        if (program.BeaconOn != 0)
            screen.Print({"  BEACON ", FormatPicture("### min.", program.BeaconInterval * 5)});
        else
            screen.Print({"  BEACON ", "OFF        "});
    }
    screen.MoveCursor(24, 34);
    screen.Print({program.BeaconLogOn != 0 ? "*" : " "});
    // A network TNC that cannot be reached; the loop redraws the row when that changes.
    program.tncLinkShownDown = program.tncPort && program.tncPort->LinkDown();
    screen.PrintAt(24, 57, program.tncLinkShownDown ? "TNC DOWN" : Blanks(8));
    DrawAprsIsMark(program);
    // A packet waiting for the connected station to leave.
    screen.PrintAt(24, 24, program.transmit.Held() ? "TX HELD" : Blanks(7));
    screen.PrintAt(24, NoticeColumn, FaultNotice(program));
    screen.MoveCursor(24, 68);
    screen.Print({"WxNODE ", program.WxNodeOff != 0 ? "OFF" : " ON"});

    // Row 25 is written without line ends: its last cell must not scroll the screen.
    std::string title = "Ventrolo Q7 ver " + TextTail(program.VersionText, 4);
    screen.PrintAt(25, 1, title + Blanks(61 - static_cast<int>(title.size())) +
                              "Press ALT+q to quit");
    screen.MoveCursor(25, 25);
    screen.Print({"Accesses:", program.AccessCount, " Last at ", program.LastAccessTime},
                 LineEnd::Join);

    screen.SetTextWindow(15, 22);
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
    screen.SetTextWindow(1, 25);
    screen.SetColors(7, 1);
    screen.PrintAt(24, 44, mark + Blanks(12 - static_cast<int>(mark.size())));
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
