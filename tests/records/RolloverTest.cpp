/*
 * Drives the program through simulated time to check what happens to the log, the rain totals and
 * the daily history around 23:55, midnight and the end of a month. StartRun and ScheduledUpdate
 * stand in for start-up and the main loop; DayChange then begins the new day and may rename the
 * log. YTD.DAT, WX.HST and WX.LOG in the rig's directory are the main evidence, backed by the
 * totals held in the program. Order matters: the totals are loaded before the daily step adds to
 * them, and a header is written before updates follow it.
 */
#include <gtest/gtest.h>

#include "LogValues.h"
#include "RecordsRig.h"
#include "support/StationSamples.h"
#include "app/DayChange.h"
#include "program/Waits.h"
#include "records/LogFields.h"
#include "records/LogFiles.h"
#include "records/LogReader.h"
#include "records/Rollover.h"
#include "ui/StationView.h"

namespace vtl {
namespace {

using test::Ints;
using test::RecordsRig;
using test::RecordText;
using test::UtcTime;
using test::SampleRecord;

// What the main loop does at a scheduled update, with the beacon countdown left out.
void ScheduledUpdate(Program& program) {
    RunUpdateCycle(program);
    WriteUpdateLogRecord(program);
    program.UpdateDelay = 300;
    // Adding 0.5 before the cast rounds to the nearest second of the day: 23:55:00 gives 86100,
    // where the cast alone would cut 86099.9 to 86099.
    program.UpdateBase = static_cast<long>(program.clock.Now().SecondsSinceMidnight() + 0.5);
    // An interval of zero means the beacon is off, and then the daily step is not reached at all.
    if (program.BeaconInterval != 0) DailyStep(program);
}

// The start of a run: the first cycle and the header, as start-up leaves them.
void StartRun(RecordsRig& rig) {
    RunUpdateCycle(rig.program);
    // Without YTD.DAT this leaves the totals as they are, so tests that write no such file can
    // start a run too.
    LoadRainTotals(rig.program);
    WRITELOGDATE(rig.program);
}

TEST(RainTotals, LoadReadsBothNumbersAndAMissingFileChangesNothing) {
    RecordsRig rig(UtcTime(1998, 1, 15, 12, 0, 0));
    // A value that is neither zero nor in any file, so that a load which cleared the total would
    // be noticed.
    rig.program.RainAccumulation.MonthTotal = 7;
    LoadRainTotals(rig.program);
    EXPECT_EQ(rig.program.RainAccumulation.MonthTotal, 7);
    EXPECT_FALSE(rig.dir.Exists("YTD.DAT"));

    // The blanks around the numbers must be accepted, and the year total must keep its fraction.
    rig.dir.Write("YTD.DAT", " 120 \r\n 900.5 \r\n");
    LoadRainTotals(rig.program);
    EXPECT_EQ(rig.program.RainAccumulation.MonthTotal, 120);
    EXPECT_EQ(rig.program.RainAccumulation.YearTotal, 900.5f);
}

TEST(DailyStep, At2355CarriesTodaysRainIntoYtdDat) {
    RecordsRig rig(UtcTime(1997, 12, 31, 23, 55, 1), SampleRecord());
    rig.dir.Write("YTD.DAT", " 120 \r\n 900 \r\n");
    // Any interval other than zero lets the step run.
    rig.program.BeaconInterval = 3;
    LoadRainTotals(rig.program);
    rig.program.CurrentWeather.RainToday = 35;
    WRITELOGDATE(rig.program);

    // Today's 35 is added to both totals, 120 + 35 = 155 and 900 + 35 = 935, in the file as well
    // as in memory.
    DailyStep(rig.program);
    EXPECT_EQ(rig.dir.Read("YTD.DAT"), " 155 \r\n 935 \r\n");
    EXPECT_EQ(rig.program.RainAccumulation.MonthTotal, 155);
    EXPECT_EQ(rig.program.RainAccumulation.YearTotal, 935);
    EXPECT_TRUE(rig.dir.Exists("WX.HST"));
}

// The log removed behind the program's back shows whether the step reopened it.
// The log is reopened at minutes 25 and 55; the day's accounts are written by the first update
// at or after 23:55 (a late update must not lose the day's line).
TEST(DailyStep, RunsOnlyAtMinutes25And55WithTheBeaconOn) {
    // Reopening and the summary are separate conditions. 23:56 writes the summary without
    // reopening the log, 23:25 does the reverse, and an interval of zero stops both even at 23:55.
    struct Case {
        int hour, minute, beaconInterval;
        bool reopens, summary;
    } cases[] = {
        {23, 55, 3, true, true},   {12, 25, 3, true, false}, {12, 55, 1, true, false},
        {23, 56, 3, false, true},  {23, 25, 3, true, false}, {23, 55, 0, false, false},
        {12, 25, 0, false, false}, {0, 0, 3, false, false},
    };
    for (const Case& c : cases) {
        // A new rig for each case keeps a WX.HST or a changed YTD.DAT from one case out of the
        // next. The 30 seconds show that the whole minute counts, not just its start.
        RecordsRig rig(UtcTime(1998, 1, 15, c.hour, c.minute, 30), SampleRecord());
        rig.dir.Write("YTD.DAT", " 120 \r\n 900 \r\n");
        rig.program.BeaconInterval = c.beaconInterval;
        rig.program.CurrentWeather.RainToday = 35;
        LoadRainTotals(rig.program);
        WRITELOGDATE(rig.program);
        rig.dir.Remove("WX.LOG");

        DailyStep(rig.program);
        std::string what = std::to_string(c.hour) + ":" + std::to_string(c.minute) + " interval " +
                           std::to_string(c.beaconInterval);
        EXPECT_EQ(rig.dir.Exists("WX.LOG"), c.reopens) << what;
        EXPECT_EQ(rig.dir.Exists("WX.HST"), c.summary) << what;
        // The rain file must change exactly when the history line is written, because both belong
        // to the day's accounts.
        EXPECT_EQ(rig.dir.Read("YTD.DAT") != " 120 \r\n 900 \r\n", c.summary) << what;
    }
}

TEST(DailyStep, NeverCreatesYtdDat) {
    RecordsRig rig(UtcTime(1998, 1, 15, 23, 55, 0), SampleRecord());
    rig.program.BeaconInterval = 1;
    rig.program.CurrentWeather.RainToday = 35;
    WRITELOGDATE(rig.program);
    DailyStep(rig.program);
    EXPECT_FALSE(rig.dir.Exists("YTD.DAT"));
    // With no file to carry the rain into, the 35 is not added in memory either, though the
    // history is still written.
    EXPECT_EQ(rig.program.RainAccumulation.MonthTotal, 0);
    EXPECT_TRUE(rig.dir.Exists("WX.HST"));
}

TEST(DayChange, AcrossMidnightWithTheBeaconOn) {
    RecordsRig rig(UtcTime(1998, 1, 15, 23, 50, 0), SampleRecord());
    rig.dir.Write("YTD.DAT", " 120 \r\n 900 \r\n");
    Program& p = rig.program;
    p.BeaconInterval = 1;
    p.StationConnected = 1;
    StartRun(rig);

    rig.AdvanceTo(23, 55, 0);
    ScheduledUpdate(p);
    // The 35 added here comes from the station record by way of the update cycle; the test does
    // not set it.
    EXPECT_EQ(rig.dir.Read("YTD.DAT"), " 155 \r\n 935 \r\n");
    EXPECT_EQ(rig.dir.Read("WX.HST").substr(0, 14), "\"01-15-1998\",0");

    // The station has not cleared its count yet when the new day begins.
    rig.AdvanceTo(0, 0, 2);
    // The update at 23:55 left a base of 86100, while the seconds of the day have started again at
    // 2. That must not count as an update being due.
    EXPECT_FALSE(UpdateDue(p));
    DayChange(p);
    EXPECT_EQ(p.CurrentDate, "01-16-1998");
    EXPECT_EQ(p.StationConnected, 0);
    EXPECT_EQ(p.LogFileOpen, 1);
    // The base moves to the new day's seconds, 2 for 00:00:02. Left at 86100, it would lie far
    // ahead of the clock.
    EXPECT_EQ(p.UpdateBase, 2);
    EXPECT_FALSE(rig.dir.Exists("0198.LOG"));

    std::vector<int> log = Ints(rig.dir.Read("WX.LOG"));
    // The first header, a single byte for the 23:55 update, whose station record had not changed,
    // and the header of the new day.
    ASSERT_EQ(log.size(), LogHeaderSize + 1u + LogHeaderSize);
    std::vector<int> header(log.end() - LogHeaderSize, log.end());
    EXPECT_EQ(header[0], LogHeaderKind);
    // Header words are stored low byte first, and the time counts in steps of two seconds, so
    // 00:00:02 is 1.
    EXPECT_EQ(header[1] + 256 * header[2], 1);                       // 00:00:02
    // The year counts from 1970 and the month from zero: 28 x 512 + 0 x 32 + 16 = 14352.
    EXPECT_EQ(header[3] + 256 * header[4], 28 * 512 + 0 * 32 + 16);  // 01-16-1998
    // The station's record still carries yesterday's 35, but the first header of the day must log
    // no rain, or that rain would count for both days.
    EXPECT_EQ(header[8] + 256 * header[9], 0);                       // the midnight rule

    // The next update is on the five-minute grid: 00:05:00, not earlier.
    rig.Advance(297);
    // 297 seconds after 00:00:02 is 00:04:59. A plain 300 seconds from the base would fall at
    // 00:05:02, so the due time one second from here shows the grid being kept.
    EXPECT_FALSE(UpdateDue(p));
    rig.Advance(1);
    EXPECT_TRUE(UpdateDue(p));
}

TEST(DayChange, WithTheBeaconOffNoDailyAccountsAreKept) {
    RecordsRig rig(UtcTime(1998, 1, 15, 23, 50, 0), SampleRecord());
    rig.dir.Write("YTD.DAT", " 120 \r\n 900 \r\n");
    Program& p = rig.program;
    // BeaconInterval stays at zero in this test, so the update below logs its record but skips the
    // daily step.
    StartRun(rig);
    rig.AdvanceTo(23, 55, 0);
    ScheduledUpdate(p);
    rig.AdvanceTo(0, 0, 2);
    DayChange(p);

    EXPECT_FALSE(rig.dir.Exists("WX.HST"));
    EXPECT_EQ(rig.dir.Read("YTD.DAT"), " 120 \r\n 900 \r\n");
    EXPECT_EQ(rig.dir.Read("WX.LOG").size(), LogHeaderSize + 1u + LogHeaderSize);
    EXPECT_EQ(p.CurrentDate, "01-16-1998");
}

// A January log with only its header, and the clock just past midnight on February 1. Each test
// calls DayChange itself, after arranging the files it needs.
class EndOfJanuary : public ::testing::Test {
protected:
    EndOfJanuary() : rig(UtcTime(1998, 1, 31, 23, 58, 0), SampleRecord()) {
        rig.dir.Write("YTD.DAT", " 120 \r\n 900 \r\n");
        StartRun(rig);
        // 00:00:03 has already passed on the 31st, so the clock moves into the next day: 3 + 86400
        // - 86280 = 123 seconds.
        rig.AdvanceTo(0, 0, 3);
        january = rig.dir.Read("WX.LOG");
    }
    RecordsRig rig;
    std::string january;
};

TEST_F(EndOfJanuary, RenamesTheLogAndStartsANewOne) {
    DayChange(rig.program);
    // The name is built from the month that ended, 01 and 98, and the renamed file must hold the
    // old log byte for byte.
    EXPECT_EQ(rig.dir.Read("0198.LOG"), january);
    std::vector<int> log = Ints(rig.dir.Read("WX.LOG"));
    ASSERT_EQ(log.size(), std::size_t{LogHeaderSize});
    EXPECT_EQ(log[3] + 256 * log[4], 28 * 512 + 1 * 32 + 1);  // 02-01-1998
    // Only the month starts again from zero; the year total is carried on into February.
    EXPECT_EQ(rig.dir.Read("YTD.DAT"), " 0 \r\n 900 \r\n");
    EXPECT_EQ(rig.program.RainAccumulation.MonthTotal, 0);
    EXPECT_EQ(rig.program.RainAccumulation.YearTotal, 900);
    EXPECT_FALSE(rig.dir.Exists("WX.ERR"));
}

TEST_F(EndOfJanuary, WithTheMonthlyNameTakenTheLogGrowsOn) {
    rig.dir.Write("0198.LOG", "older");
    // The existing file must not be overwritten. The failed rename is noted in WX.ERR, the
    // February header goes onto the end of the old log, and the month total is still cleared.
    DayChange(rig.program);
    EXPECT_EQ(rig.dir.Read("0198.LOG"), "older");
    EXPECT_EQ(rig.dir.Read("WX.ERR"), "UNABLE TO RE-NAME MONTHLY FILE... Already exists\r\n");
    std::string log = rig.dir.Read("WX.LOG");
    EXPECT_EQ(log.size(), january.size() + LogHeaderSize);
    EXPECT_EQ(log.substr(0, january.size()), january);
    EXPECT_EQ(rig.dir.Read("YTD.DAT"), " 0 \r\n 900 \r\n");
}

TEST_F(EndOfJanuary, WithoutYtdDatOnlyTheLogIsRenamed) {
    rig.dir.Remove("YTD.DAT");
    DayChange(rig.program);
    EXPECT_TRUE(rig.dir.Exists("0198.LOG"));
    EXPECT_FALSE(rig.dir.Exists("YTD.DAT"));
}

// A kill between the rename and the new month's header: start-up finds the last month's log
// and no header of this month under the log's name, and finishes the rollover, once.
TEST(RolloverCutShort, IsFinishedAtStartUpOnce) {
    struct Case {
        const char* what;
        bool lastMonthLog;
        const char* logHolds;  // "none", "last month", "this month"
        bool cutShort;
    } cases[] = {
        {"renamed, nothing after", true, "none", true},
        {"name taken, no new header", true, "last month", true},
        {"finished", true, "this month", false},
        {"no rollover at all", false, "last month", false},
    };
    for (const Case& c : cases) {
        // A second rig with its own directory produces a genuine December log, whose bytes then
        // serve as either the renamed file or the log left in place.
        RecordsRig last(UtcTime(1998, 12, 31, 23, 50, 0), SampleRecord());
        WRITELOGDATE(last.program);
        const std::string december = last.dir.Read("WX.LOG");

        RecordsRig rig(UtcTime(1999, 1, 1, 0, 0, 10), SampleRecord());
        rig.dir.Write("YTD.DAT", " 120 \r\n 900 \r\n");
        if (c.lastMonthLog) rig.dir.Write("1298.LOG", december);
        if (std::string(c.logHolds) == "last month") rig.dir.Write("WX.LOG", december);
        if (std::string(c.logHolds) == "this month") WRITELOGDATE(rig.program);
        LoadRainTotals(rig.program);
        // Two things must hold together: last month's file exists, and the current log has no
        // header of this month. The last case has an old log but no 1298.LOG, so nothing was
        // interrupted.
        ASSERT_EQ(RolloverCutShort(rig.program), c.cutShort) << c.what;
        if (!c.cutShort) continue;
        FinishCutRollover(rig.program);
        // This January header is what stops the next start from clearing the month total a second
        // time.
        WRITELOGDATE(rig.program);
        EXPECT_EQ(rig.dir.Read("YTD.DAT"), " 0 \r\n 900 \r\n") << c.what;
        EXPECT_EQ(rig.program.RainAccumulation.MonthTotal, 0) << c.what;
        EXPECT_FALSE(RolloverCutShort(rig.program)) << c.what << ": the header marks it done";
    }
}

TEST(DayChange, ADateSetByHandRollsTheMonthOnlyIntoADayOne) {
    struct Case {
        DateParts setTo;
        const char* renamedTo;  // nullptr: no rename
    } cases[] = {
        {{1998, 3, 17}, nullptr},
        {{1998, 3, 1}, "0198.LOG"},
        {{1997, 12, 31}, nullptr},
    };
    for (const Case& c : cases) {
        RecordsRig rig(UtcTime(1998, 1, 20, 10, 0, 0), SampleRecord());
        StartRun(rig);
        rig.program.clock.SetDate(c.setTo);
        // The old log is named for the month it was kept in, so a jump from January 20 to March 1
        // gives 0198.LOG and not a February name.
        DayChange(rig.program);
        EXPECT_EQ(rig.program.CurrentDate, DateText(rig.program.clock.Now()));
        if (c.renamedTo) {
            EXPECT_TRUE(rig.dir.Exists(c.renamedTo)) << rig.program.CurrentDate;
            EXPECT_EQ(rig.dir.Read("WX.LOG").size(), std::size_t{LogHeaderSize});
        } else {
            // Without a rename the log simply grows: the header of the start and the header of the
            // new date.
            EXPECT_EQ(rig.dir.Read("WX.LOG").size(), 2u * LogHeaderSize) << rig.program.CurrentDate;
        }
    }
    // From one first of a month to another there is no rename either.
    RecordsRig rig(UtcTime(1998, 3, 1, 10, 0, 0), SampleRecord());
    StartRun(rig);
    rig.program.clock.SetDate({1998, 4, 1});
    DayChange(rig.program);
    EXPECT_FALSE(rig.dir.Exists("0398.LOG"));
}

TEST(LogReaderOnAWrittenLog, GivesBackWhatTheStationReported) {
    RecordsRig rig(UtcTime(1998, 1, 15, 12, 2, 10),
                   SampleRecord().Field(stationpos::RainToday, 10));
    Program& p = rig.program;
    StartRun(rig);
    int rains[] = {10, 12, 12, 15};
    int temps[] = {724, 724, 650, 651};
    for (int i = 0; i < 4; ++i) {
        rig.AdvanceTo(12, 5 + 5 * i, 0);
        // Changes both the record in hand and the line the station sends, so the update sees the
        // new values whichever of the two it reads.
        rig.SetRecord(SampleRecord()
                          .Field(stationpos::RainToday, rains[i])
                          .Field(stationpos::OutdoorTemp, temps[i]));
        ScheduledUpdate(p);
    }

    LogReadResult result = ReadWeatherLog(rig.dir.Read("WX.LOG"));
    ASSERT_TRUE(result.Complete()) << result.error;
    // One row for the header and one for each of the four updates.
    ASSERT_EQ(result.rows.size(), 5u);
    // The header rounds the temperatures down, the update records to the nearest.
    EXPECT_EQ(LogCsvLine(result.rows[0]), "header,01-15-1998,12:02:10,12,25,71,-1,10,2988,56,54\n");
    // Temperatures arrive in tenths, so 724 reads back as 72 and 651 as 65. The 12:15 row must
    // still show rain 12 although the count had not moved since 12:10.
    const char* expected[] = {
        "update,01-15-1998,12:05:00,12,25,72,0,10,2988,56,54\n",
        "update,01-15-1998,12:10:00,12,25,72,0,12,2988,56,54\n",
        "update,01-15-1998,12:15:00,12,25,65,0,12,2988,56,54\n",
        "update,01-15-1998,12:20:00,12,25,65,0,15,2988,56,54\n",
    };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(LogCsvLine(result.rows[i + 1]), expected[i]) << i;
}

}  // namespace
}  // namespace vtl
