#include "program/Waits.h"

#include <algorithm>

#include "program/Keyboard.h"
#include "program/Program.h"
#include "util/DateTimeText.h"
#include "util/Text.h"

namespace vtl {

double TimeOfDaySeconds(const Program& program) {
    return program.clock.Now().SecondsSinceMidnight();
}

bool UpdateDue(const Program& program) {
    LocalTime now = program.clock.Now();
    if (now.SecondsSinceMidnight() >= program.UpdateBase + program.UpdateDelay) return true;
    // After midnight only the day change restarts the count.
    return DateText(now) == program.CurrentDate &&
           program.platform.MonotonicSeconds() >= program.updateDueMonotonic;
}

double NextUpdateDeadline(const Program& program) {
    double mono = program.platform.MonotonicSeconds();
    LocalTime now = program.clock.Now();
    double byTimeOfDay = mono + (program.UpdateBase + program.UpdateDelay -
                                 now.SecondsSinceMidnight());
    double untilMidnight = mono + (86400.0 - now.SecondsSinceMidnight());
    return std::min({byTimeOfDay, program.updateDueMonotonic, untilMidnight});
}

bool WorkIsWaiting(Program& program) {
    if (program.platform.TerminationRequested()) return true;
    if (program.ReceiveOnlyMode != 1) {
        if (UpdateDue(program)) return true;
        if (program.stationPort && program.stationPort->Waiting() > StationBacklogLimit) return true;
    }
    return program.tncPort && program.tncPort->Waiting() > TncBacklogLimit;
}

void WaitForInputUntil(Program& program, double monotonicDeadline) {
    const Screen& screen = program.screen;
    program.platform.SetCursorShape(screen.CursorRow(), std::min(screen.CursorColumn(), 80), true);
    program.platform.WaitUntil(monotonicDeadline);
}

namespace {
void WaitForInput(Program& program) {
    WaitForInputUntil(program, program.ReceiveOnlyMode == 1 ? Forever : NextUpdateDeadline(program));
}
}  // namespace

void WaitKeyOrWork(Program& program, std::string& key) {
    key.clear();
    for (;;) {
        key = PollKeyboard(program);
        if (WorkIsWaiting(program)) return;
        if (!key.empty()) return;
        WaitForInput(program);
    }
}

int WaitKeyCode(Program& program) {
    for (;;) {
        std::string key = PollKeyboard(program);
        if (WorkIsWaiting(program)) return program.lastWaitKeyCode;
        if (!key.empty()) return program.lastWaitKeyCode = KeyCode(key);
        WaitForInput(program);
    }
}

std::string WaitKey(Program& program) {
    for (;;) {
        std::string key = PollKeyboard(program);
        if (!key.empty() || program.platform.TerminationRequested()) return key;
        WaitForInputUntil(program, Forever);
    }
}

}  // namespace vtl
