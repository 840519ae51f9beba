// The traffic table as a whole: ordering, emptying, TRAFFIC.VTL, and its days in a whole run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "app/KeyboardCommands.h"
#include "aprs/AprsFixture.h"
#include "aprs/PacketMonitor.h"
#include "aprs/TncLineValue.h"
#include "support/Errors.h"
#include "support/LocalNoon.h"
#include "support/ProgramRig.h"
#include "util/Text.h"

namespace vtl::test {
namespace {

const std::string Q = "\"";

// Builds one line as TRAFFIC.VTL holds it: texts in quotes, numbers bare, CR LF at the end. The
// order of the arguments is the order in the file, and the byte comparisons below depend on it.
std::string Record(const std::string& call, int packets, int wx, const std::string& first,
                   const std::string& last, int mark) {
    return Q + call + Q + "," + std::to_string(packets) + "," + std::to_string(wx) + "," + Q +
           first + Q + "," + Q + last + Q + "," + std::to_string(mark) + "\r\n";
}

class TrafficTableTest : public AprsFixture {
protected:
    // Fills an entry directly, without the monitor. Entries count from 1, and PacketCount is set
    // to the index so that a moved entry still tells where it came from. TrafficCount only grows
    // here: after Put(1) and Put(88) it is 88, with blank entries between.
    void Put(int index, const std::string& call, const std::string& lastHeard) {
        TrafficEntry& entry = program.TrafficTable.entries[index];
        entry = TrafficEntry{call, index, 0, "08:00", lastHeard, 1};
        program.TrafficTable.TrafficCount = std::max(program.TrafficTable.TrafficCount, index);
    }
    // Each call is followed by a blank, the last one too, so expected texts end with a blank.
    std::string Calls() const {
        std::string calls;
        for (int i = 1; i <= program.TrafficTable.TrafficCount; ++i)
            calls += program.TrafficTable.entries[i].Call + " ";
        return calls;
    }
    std::string Traffic() const { return dir.Read("TRAFFIC.VTL"); }
};

// The times sort downwards as 23:59, 13:40, 09:15, 09:15, 00:00. A and C share 09:15 and must stay
// in that order, so the sort has to be stable.
TEST_F(TrafficTableTest, SortPutsTheLatestFirstAndKeepsTiesInOrder) {
    Put(1, "A", "09:15");
    Put(2, "B", "13:40");
    Put(3, "C", "09:15");
    Put(4, "D", "23:59");
    Put(5, "E", "00:00");
    SortTrafficByLastHeard(program);
    // D was put at index 4 and now stands first, so its PacketCount of 4 must have come along.
    EXPECT_EQ(Calls(), "D B A C E ");
    // Whole entries move, not only their times.
    EXPECT_EQ(program.TrafficTable.entries[1].PacketCount, 4);
}

TEST_F(TrafficTableTest, ClearEmptiesEveryEntry) {
    Put(1, "A", "09:15");
    Put(88, "B", "10:00");
    program.TrafficTable.entries[88].WxReportCount = 3;
    ClearTrafficTable(program);
    EXPECT_EQ(program.TrafficTable.TrafficCount, 0);
    // The loop runs to TrafficTableSize and not to TrafficCount, which is already 0 and would
    // check nothing.
    for (int i = 1; i <= TrafficTableSize; ++i) {
        const TrafficEntry& e = program.TrafficTable.entries[i];
        EXPECT_TRUE(e.Call.empty() && e.FirstHeard.empty() && e.LastHeard.empty()) << i;
        EXPECT_EQ(e.PacketCount + e.WxReportCount + e.HeardMark, 0) << i;
    }
}

TEST_F(TrafficTableTest, FileRoundTripsByteForByte) {
    const std::string contents = Record("N0CALL", 12, 3, "08:15", "13:40", 1) +
                                 Record("W1AAA-15", 1, 0, "13:41", "13:41", 0) +
                                 Record("K0XYZ", 300, 25, "00:02", "23:58", 2);
    // Pins the helper to a literal first; the other tests build their expected files with it. The
    // record is 31 characters and CR LF, 33 in all.
    ASSERT_EQ(TextHead(contents, 33), "\"N0CALL\",12,3,\"08:15\",\"13:40\",1\r\n");
    LoadTrafficTable(program, dir.Write("TRAFFIC.VTL", contents));
    ASSERT_EQ(program.TrafficTable.TrafficCount, 3);
    const TrafficEntry& first = program.TrafficTable.entries[1];
    EXPECT_EQ(first.Call, "N0CALL");
    EXPECT_EQ(first.PacketCount, 12);
    EXPECT_EQ(first.WxReportCount, 3);
    EXPECT_EQ(first.FirstHeard, "08:15");
    EXPECT_EQ(first.LastHeard, "13:40");
    EXPECT_EQ(first.HeardMark, 1);
    EXPECT_EQ(program.TrafficTable.entries[3].HeardMark, 2);
    // With the loaded file gone, what is read back can only come from the save.
    dir.Remove("TRAFFIC.VTL");
    SaveTrafficTable(program);
    EXPECT_EQ(Traffic(), contents);
}

TEST_F(TrafficTableTest, CountedStationsAreSavedInTableOrder) {
    // One packet counts two stations: the source and the relay marked "*". The source is entered
    // first, and both get the same minute as first and last heard.
    MonitorLine(program, ParseTncLine("N0CALL>APRS,W1AAA*:hello\r"));
    SaveTrafficTable(program);
    EXPECT_EQ(Traffic(), Record("N0CALL", 1, 0, "15:30", "15:30", 0) +
                             Record("W1AAA", 1, 0, "15:30", "15:30", 0));
}

// An empty table must neither create the file nor overwrite one that is there, or a save before
// any packet would wipe the stations kept in it.
TEST_F(TrafficTableTest, EmptyTableLeavesTheFileAlone) {
    SaveTrafficTable(program);
    EXPECT_FALSE(dir.Exists("TRAFFIC.VTL"));
    const std::string old = Record("N0CALL", 12, 3, "08:15", "13:40", 1);
    dir.Write("TRAFFIC.VTL", old);
    SaveTrafficTable(program);
    EXPECT_EQ(Traffic(), old);
}

TEST_F(TrafficTableTest, LoadTakesAtMost88StationsAndReplacesTheTable) {
    std::string contents;
    // K1 to K100 are offered; K89 to K100 find no place and are dropped without an error.
    for (int n = 1; n <= 100; ++n)
        contents += Record("K" + std::to_string(n), n, 0, "01:00", "02:00", 1);
    LoadTrafficTable(program, dir.Write("TRAFFIC.VTL", contents));
    EXPECT_EQ(program.TrafficTable.TrafficCount, 88);
    EXPECT_EQ(program.TrafficTable.entries[88].Call, "K88");

    // A shorter file leaves nothing of the table before it; blank lines at its end are no station.
    LoadTrafficTable(program, dir.Write("TRAFFIC.VTL", Record("W1AAA", 5, 1, "03:00", "04:00", 0) +
                                                            "\r\n  \r\n"));
    EXPECT_EQ(program.TrafficTable.TrafficCount, 1);
    EXPECT_EQ(program.TrafficTable.entries[1].PacketCount, 5);
    // Entry 2 held K2 from the load before, so it shows that the old table was cleared and not
    // just overwritten from the top.
    EXPECT_TRUE(program.TrafficTable.entries[2].Call.empty());
}

TEST_F(TrafficTableTest, RecordCutShortRaisesAfterTheWholeOnes) {
    // The second record stops after four of its six fields. The whole record before it stays in
    // the table, while the partial one is neither counted nor left behind in entry 2.
    std::string path = dir.Write("TRAFFIC.VTL", Record("W1AAA", 5, 1, "03:00", "04:00", 0) +
                                                    "\"N0CALL\",12,3,\"08:15\"\r\n");
    EXPECT_EQ(RaisedCode([&] { LoadTrafficTable(program, path); }), err::ReadPastEnd);
    EXPECT_EQ(program.TrafficTable.TrafficCount, 1);
    EXPECT_TRUE(program.TrafficTable.entries[2].Call.empty());
}

// Sets a file's modification time to local noon of the given day.
void StampFile(const std::string& path, int year, int month, int day) {
    // Noon is far from both midnights, so the file's date stays the given day.
    const std::time_t noon = LocalNoon(year, month, day);
    const struct timespec times[2] = {{noon, 0}, {noon, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(TrafficTableRun, TodaysFileIsLoadedAtStartAndSavedAtExitWithTheNewPackets) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    // The file's date must be the day the rig starts on for its stations to count as today's.
    StampFile(rig.dir.Write("TRAFFIC.VTL", Record("N0CALL", 12, 3, "08:15", "09:40", 1)), 2026,
              12, 22);
    // The packet comes five seconds after the start, before Alt+Q at 10 and the "y" that confirms
    // at 11, so it is in the table when the exit saves it.
    rig.tnc->SendAt(5.0, "N0CALL>APRS,W1AAA*:hello\r");
    rig.sim.ScriptKey(10.0, ExtendedKey(16));  // Alt+Q
    rig.sim.ScriptKey(11.0, "y");
    rig.Run();
    // N0CALL goes from 12 packets to 13 and its last time from 09:40 to 10:00; its first time,
    // weather count and mark are kept. W1AAA is new and starts at 1.
    EXPECT_EQ(rig.dir.Read("TRAFFIC.VTL"), Record("N0CALL", 13, 3, "08:15", "10:00", 1) +
                                               Record("W1AAA", 1, 0, "10:00", "10:00", 0));
}

TEST(TrafficTableRun, DayChangeEmptiesTheTableAlsoInReceiveOnlyMode) {
    for (bool receiveOnly : {false, true}) {
        // The run starts 60 seconds before midnight. The packet at 10 s falls at 23:59:10 and the
        // one at 120 s at 00:01:00, so only the second belongs to the new day.
        ProgramRig rig(UtcTime(2026, 12, 22, 23, 59, 0));
        std::vector<std::string> options;
        if (receiveOnly) {
            rig.sim.AttachDevice("COM2", nullptr);
            options.push_back("/RCV");
        }
        rig.tnc->SendAt(10.0, "N0CALL>APRS:before midnight\r");
        rig.tnc->SendAt(120.0, "W1AAA>APRS:after midnight\r");
        // No exit key is scripted, so the run gets a limit of 180 seconds, one minute past the
        // second packet.
        EXPECT_EQ(rig.Run(options, 180.0), -1);
        const TrafficTableData& table = rig.program.TrafficTable;
        EXPECT_EQ(rig.program.CurrentDate, "12-23-2026");
        ASSERT_EQ(table.TrafficCount, 1) << receiveOnly;
        EXPECT_EQ(table.entries[1].Call, "W1AAA");
        EXPECT_EQ(table.entries[1].FirstHeard, "00:01");
        EXPECT_TRUE(table.entries[2].Call.empty());
    }
}

}  // namespace
}  // namespace vtl::test
