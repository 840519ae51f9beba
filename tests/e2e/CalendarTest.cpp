// The weather files across midnight on a faked clock: the 23:55 accounts and the new day's
// header record.
#include <algorithm>

#include "e2e/E2E.h"
#include "records/LogReader.h"

namespace vtl::e2e {
namespace {

TEST_F(E2E, AccountsAtFiveToMidnightAndANewHeaderAfter) {
    WriteStationFile("YTD.DAT", " 120 \r\n 900 \r\n");
    // 35 hundredths of an inch today; records come quickly so the start-up takes little time.
    StartProgram(ProgramOptions()
                     .WithArguments({"/AB6"})
                     .StationSim({"--fast", "--interval", "1", "--fixed", "rain=35"})
                     .WithFakeTime("@2026-12-22 23:54:30"));
    ASSERT_TRUE(WaitForStartup());
    SetClockPace(20);
    ASSERT_TRUE(WaitForScreen("23:55:", 20.0)) << ScreenDump();
    auto hasNewDay = [this](const std::vector<std::string>&) {
        const LogReadResult log = ReadWeatherLog(StationFile("WX.LOG"));
        return std::count_if(log.rows.begin(), log.rows.end(),
                             [](const LogRow& row) { return row.header; }) == 2;
    };
    ASSERT_TRUE(WaitForScreen(hasNewDay, "a second header record in WX.LOG", 40.0));

    const std::string history = StationFile("WX.HST");
    EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 1) << history;
    EXPECT_NE(history.find("12-22-2026"), std::string::npos) << history;
    EXPECT_EQ(StationFile("YTD.DAT"), " 155 \r\n 935 \r\n");

    LogReadResult log = ReadWeatherLog(StationFile("WX.LOG"));
    EXPECT_TRUE(log.Complete()) << log.error;
    const LogRow& last = *std::find_if(log.rows.rbegin(), log.rows.rend(),
                                       [](const LogRow& row) { return row.header; });
    ASSERT_TRUE(last.when.has_value());
    EXPECT_EQ(last.when->day, 23);
    EXPECT_EQ(last.when->month, 12);
}

}  // namespace
}  // namespace vtl::e2e
