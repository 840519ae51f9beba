// A day of the whole program against the simulated station and TNC, traffic script included:
// no run-time error, bounded tables, and a log that reads back.
#include <gtest/gtest.h>

#include "records/LogReader.h"
#include "sim/StationSimDevice.h"
#include "sim/TncSimDevice.h"
#include "sim/TrafficScript.h"
#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

TEST(Soak, ADayWithTrafficRunsWithoutErrors) {
    const WallTime start = UtcTime(2026, 6, 21, 0, 2, 0);
    ProgramRig rig(start);
    rig.sim.CoalesceTicks(true);
    StationSimOptions station;
    station.interval = 1.9;
    station.fast = true;
    rig.sim.AttachDevice("COM2", std::make_shared<StationSimDevice>(station, start.seconds));
    TncSimOptions tnc;
    auto script = LoadTrafficScript(VENTROLO_SOURCE_DIR "/sim/default-traffic.txt");
    ASSERT_FALSE(script.empty());
    rig.sim.AttachDevice("COM1", std::make_shared<TncSimDevice>(tnc, script, start.seconds));

    EXPECT_EQ(rig.Run({"/AB6"}, 86400.0), -1);

    const Program& program = rig.program;
    EXPECT_EQ(program.ErrorCount, 0) << program.LastErrorText;
    EXPECT_FALSE(rig.dir.Exists("WX.ERR"));
    EXPECT_EQ(program.CurrentDate, "06-22-2026");
    EXPECT_GT(program.TrafficTable.TrafficCount, 3);
    EXPECT_GT(program.HeardWeather.HeardWxLineCount, 1);
    EXPECT_LE(program.ScrollbackText.size(), 5000u);
    EXPECT_GT(program.AccessCount, 0);  // the script's connected session
    const std::string history = rig.dir.Read("WX.HST");
    EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 1);
    LogReadResult log = ReadWeatherLog(rig.dir.Read("WX.LOG"));
    EXPECT_TRUE(log.Complete()) << log.error;
    EXPECT_GT(log.rows.size(), 280u);
}

}  // namespace
}  // namespace vtl::test
