// Updates keep to the clock's five-minute marks, whenever the one before them ran.
#include <gtest/gtest.h>

#include "program/Schedule.h"
#include "program/Waits.h"
#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

// The time of day of the next update planned at `hour:minute:second` (plus a fraction).
long NextUpdateAt(int hour, int minute, int second, double fraction = 0) {
    SimPlatform sim(UtcTime(2026, 12, 22, hour, minute, second));
    sim.Advance(fraction);
    Program program(sim);
    ScheduleNextUpdateOnGrid(program);
    return program.UpdateBase + program.UpdateDelay;
}

long At(int hour, int minute) { return hour * 3600L + minute * 60L; }

TEST(UpdateGrid, TheNextUpdateIsTheFirstMarkMoreThanAMinuteAway) {
    EXPECT_EQ(NextUpdateAt(10, 5, 0), At(10, 10));
    EXPECT_EQ(NextUpdateAt(10, 5, 40), At(10, 10)) << "an update that ran late";
    EXPECT_EQ(NextUpdateAt(10, 4, 59, 0.6), At(10, 10)) << "one a moment early: not twice";
    EXPECT_EQ(NextUpdateAt(10, 3, 58), At(10, 5)) << "after a long stall, the next mark";
    EXPECT_EQ(NextUpdateAt(23, 55, 0), At(24, 0));
}

// A station that takes its time with each record makes every update end late; the marks must
// not slide with it.
TEST(UpdateGrid, SlowUpdatesKeepTheMarks) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 1, 0));
    std::vector<long> starts;
    EXPECT_EQ(rig.Run({}, 6 * 60), -1);
    for (int i = 0; i < 6; ++i) {
        // The update itself is held up: its mark passed 40 s ago when it runs.
        rig.sim.Advance(rig.program.UpdateBase + rig.program.UpdateDelay + 40 -
                        rig.program.clock.Now().SecondsSinceMidnight());
        RunScheduledUpdate(rig.program);
        starts.push_back(rig.program.UpdateBase + rig.program.UpdateDelay);
    }
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(starts[i], At(10, 15) + 300 * static_cast<long>(i)) << i;
}

}  // namespace
}  // namespace vtl::test
