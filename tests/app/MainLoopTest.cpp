// Whole runs of the program on simulated time: the schedule, the day change, receive-only mode,
// record framing through faults, the exit and the error trap.
#include <gtest/gtest.h>

#include "app/DayChange.h"
#include "app/KeyboardCommands.h"
#include "program/ProgramExit.h"
#include "support/ProgramRig.h"
#include "util/Text.h"
#include "station/StationRecordLayout.h"

namespace vtl::test {
namespace {

// Drives the whole program through a ProgramRig: a test picks the start time, scripts keys, TNC
// text or station records at given seconds, and then calls Run. Run gives -1 when the simulated
// time is used up with the program still looping, and the program's exit code when it ended by
// itself. Scripts and replaced devices must therefore be in place before Run, and the checks
// afterwards read the program's state, the screen rows, the files and the bytes written to COM1.
std::string AltKey(int scan) { return ExtendedKey(scan); }
constexpr int AltQ = 16, AltJ = 36;

std::string ScreenText(const SimPlatform& sim, int fromRow, int toRow) {
    std::string text;
    // The newline after each row keeps a search from matching across two rows.
    for (int row = fromRow; row <= toRow; ++row) text += sim.ScreenRow(row) + "\n";
    return text;
}

TEST(Schedule, FirstUpdateAlignedThenEveryFiveMinutes) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 4, 30));
    EXPECT_EQ(rig.Run({}, 31.0 + 610.0), -1);
    // The start-up cycle, then 10:05:00, 10:10:00 and 10:15:00.
    EXPECT_EQ(rig.program.UpdateHistory.Count, 4);
    EXPECT_EQ(rig.program.UpdateDelay, 300);
    // UpdateBase counts seconds of the day: the last mark before the run stops at 10:15:11 is
    // 10:15:00, or 36900.
    EXPECT_NEAR(rig.program.UpdateBase, 10 * 3600 + 15 * 60, 1);
}

TEST(Schedule, StartedOnAMarkWaitsAFullInterval) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 5, 0));
    // The run stops at 10:09:55, five seconds before the next mark, so only the start-up cycle has
    // counted.
    EXPECT_EQ(rig.Run({}, 295.0), -1);
    EXPECT_EQ(rig.program.UpdateHistory.Count, 1);
}

TEST(DayChange, RunsOnceAfterMidnight) {
    ProgramRig rig(UtcTime(2026, 12, 22, 23, 58, 0));
    // 240 seconds from 23:58:00 end at 00:02:00. An UpdateBase still counted from the old day
    // would be near 86400, far above the limit of 300 checked below.
    EXPECT_EQ(rig.Run({}, 240.0), -1);
    EXPECT_EQ(rig.program.CurrentDate, "12-23-2026");
    // Start-up, 23:59:59 is not a mark: 00:00:00 falls to the day change's own cycle.
    EXPECT_LT(rig.program.UpdateBase, 300);
}

TEST(ReceiveOnly, WatchesOnlyTheDate) {
    ProgramRig rig(UtcTime(2026, 12, 22, 23, 59, 0));
    // No station is attached at all. The ten minutes cross midnight and pass the 00:00 and 00:05
    // marks, yet no update may be counted.
    rig.sim.AttachDevice("COM2", nullptr);
    EXPECT_EQ(rig.Run({"/RCV"}, 600.0), -1);
    EXPECT_EQ(rig.program.CurrentDate, "12-23-2026");
    EXPECT_EQ(rig.program.UpdateHistory.Count, 0);
    EXPECT_FALSE(rig.program.stationPort);
    EXPECT_FALSE(rig.dir.Exists("WX.LOG"));
}

TEST(Framing, DroppedCharacterIsCaughtAndResynchronised) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0), [](int n) {
        std::string line = RecordText().Field(stationpos::OutdoorTemp, 700 + n).Wire();
        if (n == 4) line.erase(100, 1);
        return line;
    });
    EXPECT_EQ(rig.Run({}, 40.0), -1);
    EXPECT_EQ(TextSlice(rig.program.StationRecord, 1, 5), "\n&CR&");
    EXPECT_EQ(static_cast<int>(rig.program.StationRecord.size()), rig.program.RecordLength + 1);
    EXPECT_GT(rig.program.CurrentWeather.OutdoorTemp, 70.0f + 10 / 10.0f);
}

TEST(Framing, StationSwitchedToAnotherModeReinitializes) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0), [](int n) {
        return n < 6 ? RecordText().Wire() : std::string("!!00A1B2C3D4E5F6\r\n");
    });
    // Two records' worth of short lines pass before the kept record lacks the header.
    EXPECT_EQ(rig.Run({}, 200.0), -1);
    EXPECT_NE(ScreenText(rig.sim, 15, 22).find("Re-initializing..."), std::string::npos);
}

TEST(Exit, AltQThenYSavesAndShowsTheBanner) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.sim.ScriptKey(10.0, AltKey(AltQ));
    rig.sim.ScriptKey(11.0, "y");
    // Run gets no time limit here: the keys must end the program. The banner is looked for in the
    // console output, not on the simulated screen rows.
    EXPECT_EQ(rig.Run(), exitcode::Normal);
    EXPECT_NE(rig.sim.ConsoleOutput().find("Ventrolo\nVer Q75.5 \n"), std::string::npos);
    EXPECT_TRUE(rig.dir.Exists("TBEACON.VTL"));
    EXPECT_TRUE(rig.sim.TerminalRestored());
}

TEST(Exit, AnyOtherAnswerReturnsToTheLoop) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.sim.ScriptKey(10.0, AltKey(AltQ));
    rig.sim.ScriptKey(11.0, "n");
    EXPECT_EQ(rig.Run({}, 30.0), -1);
}

TEST(Exit, TerminationSignalRunsTheOrderlyExit) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    // The request is raised while record 8 is being made, so it arrives in the middle of a running
    // program. This station replaces the rig's own and must be attached before Run.
    rig.station = std::make_shared<SimStation>([&rig](int n) {
        if (n == 8) rig.sim.RequestTermination();
        return RecordText().Wire();
    });
    rig.sim.AttachDevice("COM2", rig.station);
    EXPECT_EQ(rig.Run(), exitcode::Normal);
    EXPECT_TRUE(rig.dir.Exists("TBEACON.VTL"));
}

TEST(ErrorTrap, RecordsTheErrorAndTheLoopGoesOn) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.sim.ScriptKey(10.0, AltKey(AltJ));  // WX.ERR does not exist yet
    EXPECT_EQ(rig.Run({}, 30.0), -1);
    EXPECT_EQ(rig.program.ErrorCount, 1);
    // The missing file raises error 53, and recording that error creates the same file.
    EXPECT_EQ(rig.dir.Read("WX.ERR").substr(0, 3), "53,");
    EXPECT_EQ(TextSlice(rig.program.LastErrorText, 1, 6), " 53...");
}

TEST(TypedText, GoesToTheTncUnchangedAndUnhandledKeysDoNot) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.sim.ScriptKey(10.0, "c");
    rig.sim.ScriptKey(10.1, "\r");
    rig.sim.ScriptKey(10.2, AltKey(44 + 100));  // an unhandled extended key
    EXPECT_EQ(rig.Run({}, 30.0), -1);
    EXPECT_EQ(rig.sim.Written("COM1"), "c\r");
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

TEST(CommandKeys, SwitchesShownOnTheStatusRow) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.sim.ScriptKey(10.0, ExtendedKey(45));  // Alt+X
    rig.sim.ScriptKey(11.0, ExtendedKey(17));  // Alt+W
    EXPECT_EQ(rig.Run({}, 12.0), -1);
    // A switch that is on holds -1, not 1.
    EXPECT_EQ(rig.program.WxNodeOff, -1);
    EXPECT_EQ(rig.program.BeaconLogOn, -1);
    EXPECT_NE(rig.sim.ScreenRow(24).find("WxNODE OFF"), std::string::npos);
    // Neither key went on to the TNC.
    EXPECT_EQ(rig.sim.Written("COM1").find('\0'), std::string::npos);
}

TEST(CommandKeys, DelClearsTheScreenAndRestartsBothAreas) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.sim.ScriptKey(10.0, ExtendedKey(83));
    // Stopping one second after Del catches both cursors at their restart positions.
    EXPECT_EQ(rig.Run({}, 11.0), -1);
    EXPECT_EQ(rig.program.WeatherAreaCursor.row, 1);
    EXPECT_EQ(rig.program.MonitorCursor.row, 1);
    EXPECT_EQ(rig.program.MonitorCursor.column, 1);
    EXPECT_EQ(rig.sim.ScreenRow(15), std::string(80, ' '));
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// The TNC character is taken before the typed-text step: a key read in the pass that answers a
// "?WX?" query is dropped, and the answer goes out instead.
TEST(PassOrder, QueryAnswerInTheSamePassDropsTheTypedKey) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    // The query is left without its carriage return until 12.0, the moment the key is struck, so
    // that the line is completed in the same pass that reads the key. The search for a lower-case
    // a works only because the answer itself contains none.
    rig.tnc->SendAt(10.0, "N0ABC>APRS:?WX?");
    rig.tnc->SendAt(12.0, "\r");
    rig.sim.ScriptKey(12.0, "a");
    EXPECT_EQ(rig.Run({}, 40.0), -1);
    const std::string written = rig.sim.Written("COM1");
    EXPECT_NE(written.find("K\r"), std::string::npos) << written;
    EXPECT_EQ(written.find('a'), std::string::npos) << written;
}

// Unhandled there, they are still command keys: nothing reaches the TNC.
TEST(PassOrder, ReceiveOnlyModeLeavesTheFirstGroupUnhandled) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.sim.ScriptKey(2.0, ExtendedKey(20));  // Alt+T
    EXPECT_EQ(rig.Run({"/RCV"}, 5.0), -1);
    EXPECT_EQ(rig.sim.Written("COM1"), "");
}

}  // namespace
}  // namespace vtl::test
