// Local time jumps: daylight saving in a real time zone must neither hold updates back for an
// hour (autumn) nor run a burst of them (spring).
#include <gtest/gtest.h>

#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

class ClockJump : public ::testing::Test {
protected:
    void TearDown() override {
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    static void NewYork() {
        setenv("TZ", "America/New_York", 1);
        tzset();
    }
};

TEST_F(ClockJump, AutumnChangeKeepsTheFiveMinuteCycle) {
    // 05:40 UTC is 01:40 EDT; at 06:00 UTC the clocks go back from 02:00 EDT to 01:00 EST.
    WallTime start = UtcTime(2026, 11, 1, 5, 40, 0);
    NewYork();
    ProgramRig rig(start);
    EXPECT_EQ(rig.Run({}, 40 * 60 - 30), -1);
    // Start-up, then 05:45 ... 06:15 UTC: seven more, across the change.
    EXPECT_EQ(rig.program.UpdateHistory.Count, 8);
    EXPECT_EQ(rig.program.CurrentDate, "11-01-2026");
}

TEST_F(ClockJump, SpringChangeRunsTheDueUpdateOnce) {
    // 06:40 UTC is 01:40 EST; at 07:00 UTC the clocks go from 02:00 EST to 03:00 EDT.
    WallTime start = UtcTime(2026, 3, 8, 6, 40, 0);
    NewYork();
    ProgramRig rig(start);
    EXPECT_EQ(rig.Run({}, 40 * 60 - 30), -1);
    EXPECT_EQ(rig.program.UpdateHistory.Count, 8);
}

TEST_F(ClockJump, ClockSetBackDoesNotDelayTheNextUpdate) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.station = std::make_shared<SimStation>([&rig](int n) {
        if (n == 20) rig.program.clock.SetTime({9, 0, 0});
        return RecordText().Wire();
    });
    rig.sim.AttachDevice("COM2", rig.station);
    EXPECT_EQ(rig.Run({}, 20 * 60 - 30), -1);
    // 10:05, 10:10, 10:15 by the program's first rule; after the clock went back an hour the
    // updates keep their five-minute pace.
    EXPECT_EQ(rig.program.UpdateHistory.Count, 4);
}

}  // namespace
}  // namespace vtl::test
