// Forty days on the simulated clock with the beacon on, across the end of January: one WX.HST
// line a day, the January log renamed, and logs that read back completely.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "records/LogReader.h"
#include "support/ProgramRig.h"
#include "station/StationRecordLayout.h"

namespace vtl::test {
namespace {

constexpr double RecordInterval = 60.0;  // a record a minute keeps the run short

std::string RecordAt(int n) {
    const int minuteOfDay = (10 * 60 + n) % 1440;  // the run starts at 10:00
    const int temperature = 300 + (minuteOfDay * 7) % 400;  // tenths of a degree F
    const int rain = minuteOfDay / 90;  // rises through the day, back to 0 at midnight
    const std::string line = RecordText()
                                 .Field(stationpos::GustSpeed, 50 + n % 40)
                                 .Field(stationpos::GustDirection, n * 13 % 256)
                                 .Field(stationpos::OutdoorTemp, temperature)
                                 .Field(stationpos::RainToday, rain)
                                 .Field(stationpos::Pressure, 10100 + n % 30)
                                 .Field(stationpos::Humidity, 500 + n % 100)
                                 .Wire();
    // The start-up reads two whole lines within two record times, as a real station sends them.
    return n == 0 ? line + line + line : line;
}

TEST(LongRun, FortyDaysAcrossAMonthEnd) {
    const auto began = std::chrono::steady_clock::now();
    ProgramRig rig(UtcTime(1998, 1, 10, 10, 0, 0));
    rig.station = std::make_shared<SimStation>(RecordAt, RecordInterval);
    rig.sim.AttachDevice("COM2", rig.station);
    rig.dir.Write("YTD.DAT", "100,900\r\n");
    EXPECT_EQ(rig.Run({"/AB6", "/NOCLOCK"}, 40 * 86400.0), -1);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    EXPECT_EQ(rig.program.CurrentDate, "02-19-1998");
    const std::string history = rig.dir.Read("WX.HST");
    EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 40);  // 01-10 to 02-18
    ASSERT_TRUE(rig.dir.Exists("0198.LOG"));
    for (const char* name : {"0198.LOG", "WX.LOG"}) {
        LogReadResult log = ReadWeatherLog(rig.dir.Read(name));
        EXPECT_TRUE(log.Complete()) << name << ": " << log.error;
        const auto headers = std::count_if(log.rows.begin(), log.rows.end(),
                                           [](const LogRow& row) { return row.header; });
        EXPECT_EQ(headers, std::string(name) == "WX.LOG" ? 19 : 22) << name;
        EXPECT_GT(log.rows.size(), 5000u) << name;
    }
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("log_bytes", std::to_string(rig.dir.Read("0198.LOG").size()));
    std::printf("40 simulated days in %.1f s; 0198.LOG %zu bytes, WX.LOG %zu bytes, WX.HST %zu\n",
                seconds, rig.dir.Read("0198.LOG").size(), rig.dir.Read("WX.LOG").size(),
                history.size());
}

}  // namespace
}  // namespace vtl::test
