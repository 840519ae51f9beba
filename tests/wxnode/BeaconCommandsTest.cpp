/*
 * Checks the beacon commands by handing text lines to the interpreter through Command and then
 * reading the program's state. The first test follows one toggle on and off, screen included; the
 * second runs a table of lines that set the interval, the comment and the high/low mode. The
 * fixture supplies the connected station without which the lines would not be obeyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "WxNodeFixture.h"

namespace vtl {
namespace {

using test::Lines;

class BeaconCommands : public test::WxNodeFixture {};

TEST_F(BeaconCommands, BeaconTogglesWithTheRemoteInterval) {
    // Starts from a non-zero count so that the reset to 0 shows; the interval of 4 is announced as
    // 20 minutes, five minutes to the unit.
    program.BeaconCycleCount = 3;
    EXPECT_EQ(Command("//BEACON"), Lines{" 20 MIN. BEACON toggled ON."});
    EXPECT_EQ(program.BeaconOn, -1);
    EXPECT_EQ(program.BeaconInterval, 4);
    EXPECT_EQ(program.BeaconCycleCount, 0);
    // The status row shows it, and the cursor is back in the monitor window.
    EXPECT_NE(rig.sim.ScreenRow(24).find("BEACON  20 min."), std::string::npos)
        << rig.sim.ScreenRow(24);
    EXPECT_EQ(program.screen.WindowTop(), 1);
    EXPECT_EQ(program.screen.WindowBottom(), 12);
    EXPECT_EQ(program.screen.CursorRow(), 5);
    EXPECT_EQ(program.screen.CursorColumn(), 7);

    program.BeaconCycleCount = 2;
    EXPECT_EQ(Command("//beacon"), Lines{" 20 MIN. BEACON toggled OFF."});
    EXPECT_EQ(program.BeaconOn, 0);
    EXPECT_EQ(program.BeaconInterval, 0);
    EXPECT_EQ(program.BeaconCycleCount, 0);
}

struct IntervalCase {
    const char* line;
    int beaconOnBefore;
    int interval;
    int beaconOn;
    const char* text;  // the beacon comment afterwards
    int highLowMode;
};

TEST_F(BeaconCommands, IntervalAndCommentFromTheLine) {
    // Intervals stop at 12, so 20 gives 12; 0 or no number turns the beacon off, while other
    // intervals leave it on or off as it was. The comment ends at the next percent sign or the end
    // of the line, loses control characters and is cut to 29 characters. "H+L" in capitals gives
    // mode 1, another comment clears it, no comment leaves it alone.
    const IntervalCase cases[] = {
        {"//BT3 %Sunny%", 0, 3, 0, "Sunny", 0},
        {"//bt3 %Sunny%", -1, 3, -1, "Sunny", 0},
        {"//BT12", -1, 12, -1, "old comment", 1},
        {"//BT20", -1, 12, -1, "old comment", 1},
        {"//BT0", -1, 0, 0, "old comment", 1},
        {"//BT", -1, 0, 0, "old comment", 1},
        {"//BT 7", -1, 7, -1, "old comment", 1},
        {"//BT5 %H+L%", -1, 5, -1, "H+L", 1},
        {"//BT5 %h+l%", -1, 5, -1, "h+l", 0},
        {"//BT2 %A very long beacon comment indeed, more than thirty%", -1, 2, -1,
         "A very long beacon comment in", 0},
        {"//BT2 %Rain at 50%%", -1, 2, -1, "Rain at 50", 0},
        {"//BT2 %Fog\x03MYCALL X\a\x7f", -1, 2, -1, "FogMYCALL X", 0},
    };
    for (const IntervalCase& c : cases) {
        program.BeaconOn = c.beaconOnBefore;
        // 9 is the expected interval of no case, so a command that failed to set it would show.
        program.BeaconInterval = 9;
        program.config.BeaconText = "old comment";
        program.HighLowTextMode = 1;
        EXPECT_EQ(Command(c.line), Lines{}) << c.line;
        EXPECT_EQ(program.BeaconInterval, c.interval) << c.line;
        EXPECT_EQ(program.BeaconOn, c.beaconOn) << c.line;
        EXPECT_EQ(program.config.BeaconText, c.text) << c.line;
        EXPECT_EQ(program.HighLowTextMode, c.highLowMode) << c.line;
    }
}

}  // namespace
}  // namespace vtl
