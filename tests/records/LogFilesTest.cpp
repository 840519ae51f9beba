/*
 * Runs the functions that write the weather log and its companion text files against a temporary
 * directory, then compares the bytes found there. A rig supplies a fixed clock, a station record
 * in hand and a program whose state the functions share: the open flag of the log, the mask of
 * pending changes and the held record. WRITELOGDATE opens the log and appends a header of
 * LogHeaderSize bytes; WriteUpdateLogRecord appends to that open log, so most tests call them in
 * this order. The remaining tests cover reopening after a rename, the daily summary line, TMP.VTL
 * and WX.ERR.
 */
#include <gtest/gtest.h>

#include "LogValues.h"
#include "RecordsRig.h"
#include "support/StationSamples.h"
#include "records/LogFields.h"
#include "station/RecordDecoding.h"
#include "records/LogFiles.h"
#include "util/Error.h"
#include "util/Text.h"
#include "station/RecordInHand.h"

namespace vtl {
namespace {

using test::Ints;
using test::RecordsRig;
using test::RecordText;
using test::UtcTime;
using test::SampleRecord;

// Copies `count` bytes from index `from`. The range is not checked, so callers first need a log at
// least `from + count` bytes long.
std::vector<int> Slice(const std::vector<int>& bytes, std::size_t from, std::size_t count) {
    return {bytes.begin() + from, bytes.begin() + from + count};
}

// The first call has to create the file and leave the log open; the second, a minute later, adds a
// whole header behind the first instead of starting the file again.
TEST(WriteLogDate, CreatesTheLogThenAppendsToIt) {
    RecordsRig rig(UtcTime(1998, 1, 15, 12, 0, 0), SampleRecord());
    WRITELOGDATE(rig.program);
    EXPECT_EQ(rig.program.LogFileOpen, 1);
    EXPECT_EQ(rig.dir.Read("WX.LOG"),
              LogHeaderBytes(ReadingOfRecord(SampleRecord()), rig.program.clock.Now()));

    rig.Advance(60);
    WRITELOGDATE(rig.program);
    EXPECT_EQ(rig.dir.Read("WX.LOG").size(), 2u * LogHeaderSize);
}

TEST(WriteLogDate, OpensAnExistingLogAfterItsLastByte) {
    RecordsRig rig(UtcTime(1998, 1, 15, 12, 0, 0), SampleRecord());
    rig.dir.Write("WX.LOG", "earlier");
    WRITELOGDATE(rig.program);
    std::string log = rig.dir.Read("WX.LOG");
    EXPECT_EQ(log.substr(0, 7), "earlier");
    EXPECT_EQ(log.size(), 7u + LogHeaderSize);
}

// A removed file that is still open would go on taking writes under no name. The size of exactly
// one header shows that the second call made a new file and wrote its header there.
TEST(WriteLogDate, RecreatesALogRemovedWhileOpen) {
    RecordsRig rig(UtcTime(1998, 1, 15, 12, 0, 0), SampleRecord());
    WRITELOGDATE(rig.program);
    rig.dir.Remove("WX.LOG");
    WRITELOGDATE(rig.program);
    EXPECT_EQ(rig.dir.Read("WX.LOG").size(), std::size_t{LogHeaderSize});
}

// Two held records are unusable: one has a wrong third character but its full length, the other
// ends after 100 characters. The good record starts on the station line only half a second later,
// so the header can be right only if the call waits for it and replaces the held one.
TEST(WriteLogDate, ResynchronisesADamagedOrShortRecordFirst) {
    for (std::string held : {std::string("\n&X") + std::string(SampleRecord()).substr(3),
                             std::string(SampleRecord()).substr(0, 100)}) {
        RecordsRig rig(UtcTime(1998, 1, 15, 12, 0, 0), SampleRecord());
        RecordText fresh = SampleRecord();
        fresh.Field(stationpos::OutdoorTemp, 455);  // 45.5 F: 101
        rig.stationLine = fresh.Wire();
        rig.station->StartAt(rig.sim.MonotonicSeconds() + 0.5);
        TakeStationRecord(rig.program, held);

        WRITELOGDATE(rig.program);
        EXPECT_EQ(rig.program.StationRecord, std::string(fresh));
        // Byte 12 is the outdoor temperature plus 56, and a header rounds down: 45.5 F gives 45 +
        // 56 = 101. Bytes 1 and 2 are the time in units of two seconds, low byte first: 96 + 256 *
        // 84 = 21600, which is 12:00:00.
        std::vector<int> header = Ints(rig.dir.Read("WX.LOG"));
        ASSERT_EQ(header.size(), std::size_t{LogHeaderSize});
        EXPECT_EQ(header[12], 45 + 56);
        // The time is that of the start of the record, before the wait for whole lines.
        EXPECT_EQ(Slice(header, 1, 2), (std::vector<int>{96, 84}));
    }
}

TEST(WriteLogDate, NegativeGustIsLoggedAsZeroWithAMessage) {
    RecordsRig rig(UtcTime(1998, 1, 15, 12, 0, 0),
                   SampleRecord().Field(stationpos::GustSpeed, -30));
    WRITELOGDATE(rig.program);
    // Byte 11 of the header is the gust speed.
    EXPECT_EQ(Ints(rig.dir.Read("WX.LOG"))[11], 0);
    std::string screen;
    // The rows are joined without separators, so the message is found on whichever row it was
    // shown.
    for (int row = 1; row <= 25; ++row) screen += RowBytes(rig.program.screen.Cells(), row);
    EXPECT_NE(screen.find("Error  -WindSpeed in WRITELOGDATE"), std::string::npos);
}

// The rule covers the 60 seconds from 00:00:00 to 00:00:59. At 00:01:00 the station's own count is
// logged again: 35, which the sample record holds as hexadecimal 0023.
TEST(MidnightRule, RainIsLoggedAsZeroInTheMinuteAfterMidnight) {
    struct Case {
        int hour, minute, second;
        int loggedRain;
    } cases[] = {{0, 0, 0, 0}, {0, 0, 59, 0}, {0, 1, 0, 35}, {23, 59, 59, 35}, {12, 0, 30, 35}};
    for (const Case& c : cases) {
        RecordsRig rig(UtcTime(1998, 1, 16, c.hour, c.minute, c.second), SampleRecord());
        WRITELOGDATE(rig.program);
        rig.program.ChangeTracking.ChangeMask = logbit::Rain;
        WriteUpdateLogRecord(rig.program);
        std::vector<int> log = Ints(rig.dir.Read("WX.LOG"));
        ASSERT_EQ(log.size(), LogHeaderSize + 3u);
        // Byte 8 is the low byte of today's rain in the header.
        EXPECT_EQ(log[8], c.loggedRain) << c.hour << ":" << c.minute << ":" << c.second;
        // The update must agree with the header: mask 8 for rain, then the count as a word with
        // its low byte first.
        EXPECT_EQ(Slice(log, LogHeaderSize, 3), (std::vector<int>{8, c.loggedRain, 0}));
        // The held record keeps the cleared count until the next record arrives.
        EXPECT_EQ(TextSlice(rig.program.StationRecord, stationpos::RainToday, 4),
                  c.loggedRain == 0 ? "0000" : "0023");
    }
}

// The first call writes 8, 35, 0 and clears the mask, so the second has nothing to report and
// still writes a record: the single mask byte 0. The reader counts time by these records, so an
// empty one matters.
TEST(WriteUpdateLogRecord, AppendsTheMaskRecordAndClearsTheMask) {
    RecordsRig rig(UtcTime(1998, 1, 15, 12, 0, 0), SampleRecord());
    WRITELOGDATE(rig.program);
    rig.program.ChangeTracking.ChangeMask = logbit::Rain;
    WriteUpdateLogRecord(rig.program);
    WriteUpdateLogRecord(rig.program);
    EXPECT_EQ(rig.program.ChangeTracking.ChangeMask, 0);
    std::vector<int> log = Ints(rig.dir.Read("WX.LOG"));
    EXPECT_EQ(Slice(log, LogHeaderSize, 4), (std::vector<int>{8, 35, 0, 0}));
}

// WRITELOGDATE has not run here, so no log is open. The update neither creates the file nor clears
// the mask: the pending change is still there for a later attempt.
TEST(WriteUpdateLogRecord, ALogThatIsNotOpenRaisesAndKeepsTheMask) {
    RecordsRig rig(UtcTime(1998, 1, 15, 12, 0, 0), SampleRecord());
    rig.program.ChangeTracking.ChangeMask = logbit::Rain;
    try {
        WriteUpdateLogRecord(rig.program);
        ADD_FAILURE() << "no error";
    } catch (const VentroloError& e) {
        EXPECT_EQ(e.Code(), err::BadFileName);
    }
    EXPECT_EQ(rig.program.ChangeTracking.ChangeMask, logbit::Rain);
    EXPECT_FALSE(rig.dir.Exists("WX.LOG"));
}

// An open file follows a rename, so without the reopening the next record would land in MOVED.LOG.
// The new WX.LOG starts without a header: it holds just the one zero byte of an update with an
// empty mask.
TEST(ReopenLog, LaterRecordsGoToTheFileUnderTheLogName) {
    RecordsRig rig(UtcTime(1998, 1, 15, 12, 25, 0), SampleRecord());
    WRITELOGDATE(rig.program);
    std::filesystem::rename(rig.dir.File("WX.LOG"), rig.dir.File("MOVED.LOG"));
    ReopenLog(rig.program);
    rig.program.ChangeTracking.ChangeMask = 0;
    WriteUpdateLogRecord(rig.program);
    EXPECT_EQ(rig.dir.Read("MOVED.LOG").size(), std::size_t{LogHeaderSize});
    EXPECT_EQ(rig.dir.Read("WX.LOG"), std::string(1, '\0'));
    EXPECT_EQ(rig.program.LogFileOpen, 1);
}

// Rain is counted in hundredths of an inch and printed without a leading zero: 25 becomes .25. The
// direction keeps its leading blank inside the quotes, and the date is the one on the clock at the
// call. A second call adds the same line again, so calling once a day is up to the caller.
TEST(WriteDailySummary, AppendsTheDaysRecordLine) {
    RecordsRig rig(UtcTime(1997, 12, 31, 23, 55, 0), SampleRecord());
    Program& p = rig.program;
    p.DailyExtremes.HighWind = 25.3f;
    p.DailyExtremes.HighWindTime = "14:05";
    p.DailyExtremes.HighWindDirection = " NW";
    p.DailyExtremes.HighTemp = 78.4f;
    p.DailyExtremes.HighTempTime = "15:30";
    p.DailyExtremes.LowTemp = 45.2f;
    p.DailyExtremes.LowTempTime = "06:10";
    p.CurrentWeather.RainToday = 25;
    const std::string line =
        "\"12-31-1997\",25.3,\"14:05\",\" NW\",78.4,\"15:30\",45.2,\"06:10\",.25\r\n";

    WriteDailySummary(p);
    EXPECT_EQ(rig.dir.Read("WX.HST"), line);
    WriteDailySummary(p);
    EXPECT_EQ(rig.dir.Read("WX.HST"), line + line);
}

// The carriage return itself is kept and a full line end follows it, so "hi\r" becomes "hi\r\r\n".
// A line feed in the text passes through unchanged, and text without a carriage return gets no
// line end.
TEST(TmpVtl, AppendsTheTextWithALineEndAfterEachCarriageReturn) {
    RecordsRig rig(UtcTime(1998, 1, 15, 12, 0, 0));
    AppendTmpVtl(rig.program, "N0CALL>APRS:hi\rsecond\n\r");
    EXPECT_EQ(rig.dir.Read("TMP.VTL"), "N0CALL>APRS:hi\r\r\nsecond\n\r\r\n");
    AppendTmpVtl(rig.program, "more");
    EXPECT_EQ(rig.dir.Read("TMP.VTL"), "N0CALL>APRS:hi\r\r\nsecond\n\r\r\nmore");
}

// The note is plain text without quotes or fields, unlike the error line already in the file,
// which must survive.
TEST(RenameFailureNote, AppendsItsLineToWxErr) {
    RecordsRig rig(UtcTime(1998, 2, 1, 0, 0, 3));
    rig.dir.Write("WX.ERR", "53,\"01-31-1998\",\"10:00:00\",\"\"\r\n");
    AppendRenameFailure(rig.program);
    EXPECT_EQ(rig.dir.Read("WX.ERR"),
              "53,\"01-31-1998\",\"10:00:00\",\"\"\r\n"
              "UNABLE TO RE-NAME MONTHLY FILE... Already exists\r\n");
}

}  // namespace
}  // namespace vtl
