#include "ui/BeaconDialog.h"

#include <cmath>

#include "program/Program.h"
#include "program/StatusLine.h"
#include "screen/ScreenLayout.h"
#include "ui/EditField.h"
#include "util/Numbers.h"

namespace vtl {

namespace {

const std::string IntervalDigits = "1234567890";
const std::string BeaconTextCharacters =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#$%^&*()_+\\/=-'<>?,.+";
constexpr int BeaconTextLength = 30;
constexpr int MinutesPerCycle = 5;
// The most the pictures of the dialog and the status row ("###") can show.
constexpr int MaxCycles = 999 / MinutesPerCycle;
constexpr int IntervalDigitCount = 3;

}  // namespace

int BeaconIntervalFromEntry(const std::string& entry) {
    long long minutes = RoundToInteger(ParseNumber(entry));
    if (minutes == 0) minutes = 30;
    if (minutes < 5) minutes = 5;
    return static_cast<int>(RoundToInteger(std::fabs(minutes / 5.0)));
}

void BeaconDialog(Program& program) {
    Screen& screen = program.screen;
    std::string lastKey, entry;
    // Esc (or Alt+Q) in either field gives every setting back as it was.
    const int beaconOn = program.BeaconOn, interval = program.BeaconInterval;
    auto cancel = [&] {
        program.BeaconOn = beaconOn;
        program.BeaconInterval = interval;
        DrawStatusLine(program);
    };
    program.BeaconOn = -1;
    screen.SetColors(BarColors);

    screen.PrintAt(10, 24, "(Interval is in minutes.)");
    for (;;) {
        screen.PrintAt(7, 21, "   Enter BEACON interval: " + std::string(IntervalDigitCount, ' '));
        screen.MoveCursor(7, 47);
        const EditEnd end = EditField(program, lastKey, IntervalDigits, entry, IntervalDigitCount);
        if (end == EditEnd::Quit) return cancel();
        program.BeaconInterval = BeaconIntervalFromEntry(entry);
        if (program.BeaconInterval <= MaxCycles) break;
        // Waiting work leaves no time to ask again: the longest interval shown is taken.
        if (end == EditEnd::WorkWaiting) {
            program.BeaconInterval = MaxCycles;
            break;
        }
        screen.PrintAt(10, 24, "(At most 995 minutes.)   ");
    }
    // Fewer than five minutes are five: said, so that a typed 2 is not taken for 2.
    const long long typed = RoundToInteger(ParseNumber(entry));
    const bool raised = typed >= 1 && typed < MinutesPerCycle;
    screen.PrintAt(7, 21, FormatPicture(raised ? "   Shortest interval: ### minutes."
                                               : "   Beacon interval = ### minutes.",
                                        MinutesPerCycle * program.BeaconInterval));

    screen.PrintAt(8, 21, "   BText Message   ");
    screen.PrintAt(10, 24, "(No more than 30 characters.)");
    screen.PrintAt(9, 23, std::string(BeaconTextLength, '.'));
    screen.MoveCursor(9, 23);
    EditEnd end = EditField(program, lastKey, BeaconTextCharacters, entry, BeaconTextLength);
    if (end == EditEnd::Quit) return cancel();
    // A field cut short by waiting work was not answered; the comment in use stays.
    if (end != EditEnd::WorkWaiting) {
        program.config.BeaconText = entry;
        if (entry != "H+L") program.HighLowTextMode = 0;
    }

    DrawStatusLine(program);
}

}  // namespace vtl
