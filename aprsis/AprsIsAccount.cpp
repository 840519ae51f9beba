/*
 * Turns the outcome of each upload attempt into counts, stamps and texts. A success clears the run
 * of failures, and a failure extends it, so the counters kept in program.AprsIs feed both the
 * back-off of later attempts and the status line. Each kind of failure is written to the error
 * record once until the next success, while the mark is redrawn every time. Notes for the operator
 * are printed in the weather area at a cursor kept between calls.
 */
#include "aprsis/AprsIsAccount.h"

#include <algorithm>

#include "program/ErrorTrap.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "screen/ScreenLayout.h"
#include "util/DateTimeText.h"
#include "util/FileText.h"

namespace vtl {

namespace {

std::string Stamp(const Program& program) {
    const LocalTime now = program.clock.Now();
    return DateText(now) + " " + TimeText(now);
}

// One bit per kind of failure in loggedKinds, so the enumerators must stay below the width of
// unsigned.
unsigned KindBit(AprsIsFailure failure) { return 1u << static_cast<unsigned>(failure); }

}  // namespace

std::string AprsIsFailureName(AprsIsFailure failure) {
    switch (failure) {
        case AprsIsFailure::None: return "none";
        case AprsIsFailure::NoRoute: return "no route to server";
        case AprsIsFailure::Refused: return "connection refused";
        case AprsIsFailure::ConnectFailed: return "connection failed";
        case AprsIsFailure::ConnectTimeout: return "connect time-out";
        case AprsIsFailure::LoginTimeout: return "no login answer";
        case AprsIsFailure::Unverified: return "login unverified";
        case AprsIsFailure::LoginRefused: return "login refused";
        case AprsIsFailure::ClosedEarly: return "server closed early";
        case AprsIsFailure::StaleData: return "no current weather";
    }
    return "failed";
}

void RecordAprsIsUpload(Program& program) {
    AprsIsData& upload = program.AprsIs;
    ++upload.uploads;
    upload.lastUploadStamp = Stamp(program);
    upload.failuresInRow = 0;
    upload.networkFailuresInRow = 0;
    upload.loggedKinds = 0;  // a new outage is worth a line again
    DrawAprsIsMark(program);
}

void RecordAprsIsFailure(Program& program, AprsIsFailure failure, const std::string& detail) {
    AprsIsData& upload = program.AprsIs;
    ++upload.failures;
    ++upload.failuresInRow;
    // Stale weather says nothing about the network, so it adds to the failures but not to the
    // count that lengthens the back-off.
    if (failure != AprsIsFailure::StaleData) ++upload.networkFailuresInRow;
    upload.lastFailure = failure;
    upload.lastFailureStamp = Stamp(program);
    DrawAprsIsMark(program);
    if ((upload.loggedKinds & KindBit(failure)) != 0) return;
    // Set before the write, so a kind is not tried again even if the append does not succeed.
    upload.loggedKinds |= KindBit(failure);
    std::string line = "APRS-IS upload failed: " + AprsIsFailureName(failure);
    if (!detail.empty()) line += " (" + detail + ")";
    line += " " + upload.settings.host + ":" + std::to_string(upload.settings.port) + " " +
            upload.lastFailureStamp;
    AppendErrorRecord(program, FileText(line) + "\r\n");
}

std::string AprsIsStatusLine(const Program& program) {
    const AprsIsData& upload = program.AprsIs;
    if (!upload.configured) return {};
    std::string line = "APRS-IS " + std::to_string(upload.uploads) + " sent";
    if (upload.uploads > 0) line += ", last " + upload.lastUploadStamp;
    line += "; " + std::to_string(upload.failures) + " failed";
    if (upload.failures > 0)
        line += ", last " + AprsIsFailureName(upload.lastFailure) + " " + upload.lastFailureStamp;
    return line;
}

void ShowAprsIsNote(Program& program, const std::string& text) {
    Screen& screen = program.screen;
    screen.SetTextWindow(TextTop, TextBottom);
    CursorPos& cursor = program.WeatherAreaCursor;
    if (cursor.row < 15) cursor = {15, 1};
    // The kept column may be below 1, which is no place on the screen.
    screen.MoveCursor(cursor.row, std::max(cursor.column, 1));
    // A long notice goes on in the next row, broken at a blank: its point is at its end.
    constexpr std::size_t Width = 79;
    std::string rest = text;
    while (rest.size() > Width) {
        std::size_t cut = rest.rfind(' ', Width);
        if (cut == std::string::npos || cut == 0) cut = Width;
        screen.Print({rest.substr(0, cut)});
        // The blank at the break is dropped. With 100 characters and the last usable blank at
        // index 70, 70 are printed, 71 erased and 29 remain.
        rest.erase(0, rest[cut] == ' ' ? cut + 1 : cut);
    }
    screen.Print({rest});
    cursor = {std::min(screen.CursorRow(), 22), screen.CursorColumn()};
}

}  // namespace vtl
