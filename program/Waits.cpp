/*
 * Works out when the next update is due and lets a window block for a key without holding up that
 * update or the transmit queue. The waits share one pattern: poll the keyboard, test for a reason
 * to stop, sleep until the nearest deadline, serve the queue and start over. WaitKey takes only a
 * key or a termination request as its reason, while the other two ask WorkIsWaiting.
 */
#include "program/Waits.h"

#include <algorithm>

#include "program/Keyboard.h"
#include "program/Program.h"
#include "program/TransmitQueue.h"
#include "util/DateTimeText.h"
#include "util/Text.h"

namespace vtl {

double TimeOfDaySeconds(const Program& program) {
    return program.clock.Now().SecondsSinceMidnight();
}

ClockReading ReadClocks(const Program& program) {
    ClockReading now;
    now.local = program.clock.Now();
    now.date = DateText(now.local);
    now.monotonic = program.platform.MonotonicSeconds();
    return now;
}

bool UpdateDue(const Program& program) { return UpdateDue(program, ReadClocks(program)); }

// Either clock can make the update due. With UpdateBase 36000 and UpdateDelay 300 the time of day
// does so from 36300 s; the monotonic test still works when the local clock is set back within the
// same date.
bool UpdateDue(const Program& program, const ClockReading& now) {
    if (now.local.SecondsSinceMidnight() >= program.UpdateBase + program.UpdateDelay) return true;
    // After midnight only the day change restarts the count.
    return now.date == program.CurrentDate && now.monotonic >= program.updateDueMonotonic;
}

double NextUpdateDeadline(const Program& program) {
    return NextUpdateDeadline(program, ReadClocks(program));
}

double NextUpdateDeadline(const Program& program, const ClockReading& now) {
    const double timeOfDay = now.local.SecondsSinceMidnight();
    // Turns the time of day into monotonic time: at 36100 s with the update due at 36300 s and a
    // monotonic reading of 5000, the deadline is 5200. An overdue update gives a deadline already
    // past.
    double byTimeOfDay = now.monotonic + (program.UpdateBase + program.UpdateDelay - timeOfDay);
    double untilMidnight = now.monotonic + (86400.0 - timeOfDay);
    return std::min({byTimeOfDay, program.updateDueMonotonic, untilMidnight});
}

bool WorkIsWaiting(Program& program) {
    if (program.platform.TerminationRequested()) return true;
    if (program.ReceiveOnlyMode != 1) {
        if (UpdateDue(program)) return true;
        // A port that is absent counts as having no backlog, so the pointer is tested first.
        if (program.stationPort && program.stationPort->Waiting() > StationBacklogLimit) return true;
    }
    return program.tncPort && program.tncPort->Waiting() > TncBacklogLimit;
}

void WaitForInputUntil(Program& program, double monotonicDeadline) {
    const Screen& screen = program.screen;
    constexpr bool Visible = true;
    program.platform.SetCursorShape(screen.CursorRow(), std::min(screen.CursorColumn(), 80), Visible);
    program.platform.WaitUntil(monotonicDeadline);
}

namespace {
// A window's wait also runs the transmit queue: a packet in its converse window must not wait
// for the window to close.
void WaitForInput(Program& program) {
    // Receive-only mode ignores due updates, so their deadline must not wake the wait there.
    double deadline = program.ReceiveOnlyMode == 1 ? Forever : NextUpdateDeadline(program);
    WaitForInputUntil(program, std::min(deadline, program.transmit.NextDeadline()));
    program.transmit.Serve();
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
        // Remembered so that a later call stopped early by work has a code to return.
        if (!key.empty()) return program.lastWaitKeyCode = KeyCode(key);
        WaitForInput(program);
    }
}

std::string WaitKey(Program& program) {
    for (;;) {
        std::string key = PollKeyboard(program);
        // Termination can end the wait without a key, so callers must expect an empty string.
        if (!key.empty() || program.platform.TerminationRequested()) return key;
        WaitForInputUntil(program, program.transmit.NextDeadline());
        program.transmit.Serve();
    }
}

}  // namespace vtl
