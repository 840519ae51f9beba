// The calendar of the files under faults: a kill -9 that cuts the month rollover short, and a
// station directory that takes no writes across midnight and the rollover.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "e2e/E2E.h"
#include "records/LogReader.h"

namespace vtl::e2e {
namespace {

bool Has(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

// The first header of the log under the log's name: its date.
std::string FirstHeaderDate(const std::string& log) {
    for (const LogRow& row : ReadWeatherLog(log).rows)
        if (row.header && row.when) return DateText(*row.when);
    return "none";
}

// A kill -9 right after the rollover renamed the log, before the new month's header and the
// month's rain reset: the restart finishes the rollover, and a second restart does not redo it.
TEST_F(E2E, KillNineInTheMonthRolloverIsFinishedByTheRestart) {
    WriteStationFile("YTD.DAT", " 120 \r\n 900 \r\n");
    StartProgram(ProgramOptions().WithFakeTime("@2026-12-31 23:58:00"));
    ASSERT_TRUE(WaitForStartup());
    kill(ProgramPid(), SIGKILL);
    ASSERT_EQ(ExitStatus(), 128 + SIGKILL);
    // What the kill leaves: the log renamed, nothing after it.
    std::filesystem::rename(StationDir() + "/WX.LOG", StationDir() + "/1226.LOG");

    StartProgram(ProgramOptions().WithFakeTime("@2027-01-01 00:00:20"));
    ASSERT_TRUE(WaitForStartup());
    EXPECT_EQ(StationFile("YTD.DAT"), " 0 \r\n 900 \r\n");
    EXPECT_EQ(FirstHeaderDate(StationFile("WX.LOG")), "01-01-2027");
    EXPECT_EQ(FirstHeaderDate(StationFile("1226.LOG")), "12-31-2026");
    kill(ProgramPid(), SIGKILL);
    ASSERT_EQ(ExitStatus(), 128 + SIGKILL);

    // January's rain so far: a restart must keep it.
    WriteStationFile("YTD.DAT", " 30 \r\n 930 \r\n");
    StartProgram(ProgramOptions().WithFakeTime("@2027-01-01 00:03:00"));
    ASSERT_TRUE(WaitForStartup());
    EXPECT_EQ(StationFile("YTD.DAT"), " 30 \r\n 930 \r\n");
    Alt('q');
    Keys("y");
    EXPECT_EQ(ExitStatus(), 0) << ScreenDump();
}

// The directory made read-only at 23:59: the rollover's rename fails, WX.ERR cannot be created,
// and still the program goes on, shows it on row 24 and writes everything once it can.
TEST_F(E2E, ReadOnlyDirectoryAcrossMidnightIsRiddenOut) {
    const bool root = geteuid() == 0;
    if (root && RunCommand({"setpriv", "--version"}, true).status != 0)
        GTEST_SKIP() << "running as root without setpriv: permissions would not bind the program";
    constexpr uid_t ThrowAway = 64998;
    StartProgram(ProgramOptions().WithFakeTime("@2026-12-31 23:58:40").AsUser(root ? ThrowAway : 0));
    ASSERT_TRUE(WaitForStartup()) << ScreenDump();
    ASSERT_EQ(chmod(StationDir().c_str(), 0555), 0);
    SetClockPace(10);
    ASSERT_TRUE(WaitForScreen("READONLY", 60.0)) << ScreenDump();
    ASSERT_TRUE(WaitForScreen("00:05:0", 60.0)) << ScreenDump();  // the updates go on
    EXPECT_FALSE(ProgramEnded()) << ScreenDump();
    EXPECT_FALSE(std::filesystem::exists(StationDir() + "/WX.ERR"));

    ASSERT_EQ(chmod(StationDir().c_str(), 0755), 0);
    ASSERT_TRUE(WaitForScreen([](const auto& s) { return !Has(s[23], "READONLY"); },
                              "row 24 without READONLY", 90.0))
        << ScreenDump();
    EXPECT_TRUE(StationFile("WX.ERR").starts_with("70,\"01-01-2027\",\"00:00:"))
        << StationFile("WX.ERR");
    Alt('q');
    Keys("y");
    EXPECT_EQ(ExitStatus(), 0) << ScreenDump();
}

}  // namespace
}  // namespace vtl::e2e
