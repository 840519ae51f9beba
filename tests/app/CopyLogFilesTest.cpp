// Alt+C: the log files to the floppy drive, a directory standing for A: or B:.
#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/KeyDecoder.h"
#include "program/Program.h"
#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

constexpr int AltC = 46;

std::string ScreenText(const SimPlatform& sim, int fromRow, int toRow) {
    std::string text;
    for (int row = fromRow; row <= toRow; ++row) text += sim.ScreenRow(row) + "\n";
    return text;
}

// Searches the scrolling area, rows 15 to 22. Rows are joined with line feeds, so a message is
// found only if it stands whole on one row.
bool Shows(const SimPlatform& sim, const std::string& text) {
    return ScreenText(sim, 15, 22).find(text) != std::string::npos;
}

// The three files that a copy takes along if they exist; WX.LOG is not among them.
void WriteOptionalFiles(const TempDir& dir) {
    dir.Write("WX.HST", "history\r\n");
    dir.Write("BEACON.LOG", "beacons\r\n");
    dir.Write("WX.ERR", "53,\"12-21-2026\",\"13:45:00\",\"\"\r\n");
}

// No drive directory is given, so every copy fails. Each file must get its own message and bell,
// and the log must be open again afterwards.
TEST(CopyLogFiles, NoDiskReportsEachFileAndReopensTheLog) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    WriteOptionalFiles(rig.dir);
    rig.sim.ScriptKey(10.0, ExtendedKey(AltC));
    EXPECT_EQ(rig.Run({}, 15.0), -1);
    for (const char* message :
         {"\aERROR: Copy Failed", "\aERROR: Copy of WX.HST Failed",
          "\aERROR: Copy of BEACON.LOG Failed", "\aERROR: Copy of WX.ERR Failed"}) {
        EXPECT_TRUE(Shows(rig.sim, message)) << message << "\n" << ScreenText(rig.sim, 15, 22);
    }
    EXPECT_EQ(rig.sim.BellCount(), 4);
    EXPECT_TRUE(rig.program.logFile.IsOpen());
    EXPECT_EQ(rig.program.LogFileOpen, 1);
    // A failed copy is reported on the screen but not counted as a program error, and WX.ERR gains
    // no entry.
    EXPECT_EQ(rig.program.ErrorCount, 0);
    EXPECT_EQ(rig.dir.Read("WX.ERR"), "53,\"12-21-2026\",\"13:45:00\",\"\"\r\n");
    EXPECT_EQ(rig.sim.Written("COM1"), "");
}

TEST(CopyLogFiles, ToDriveBKeepingTheDates) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    TempDir driveA, driveB;
    rig.dir.Write("WX.HST", "history\r\n");
    // Access and modification time, set far in the past so that a copy stamped with the current
    // time could not pass.
    const struct utimbuf old {1577836800, 1577836800};  // 2020-01-01
    ASSERT_EQ(::utime(rig.dir.File("WX.HST").c_str(), &old), 0);
    rig.sim.ScriptKey(10.0, ExtendedKey(AltC));
    EXPECT_EQ(rig.Run({"/B:", "--drive-a", driveA.Path(), "--drive-b", driveB.Path()}, 15.0), -1);
    EXPECT_EQ(driveB.Read("WX.LOG"), rig.dir.Read("WX.LOG"));
    // Without this check, two empty texts would satisfy the comparison above.
    EXPECT_FALSE(driveB.Read("WX.LOG").empty());
    EXPECT_EQ(driveB.Read("WX.HST"), "history\r\n");
    struct stat copied {};
    ASSERT_EQ(::stat(driveB.File("WX.HST").c_str(), &copied), 0);
    EXPECT_EQ(copied.st_mtime, old.modtime);
    // Only the files that exist are copied, and nothing goes to A:.
    EXPECT_FALSE(driveB.Exists("BEACON.LOG"));
    EXPECT_FALSE(driveB.Exists("WX.ERR"));
    // Both drives are available, so an empty A: shows that /B: chose the target and not mere
    // absence of the other.
    EXPECT_TRUE(std::filesystem::is_empty(driveA.Path()));
    EXPECT_FALSE(Shows(rig.sim, "ERROR"));
    EXPECT_TRUE(rig.program.logFile.IsOpen());
}

TEST(CopyLogFiles, OneFailedCopyDoesNotStopTheOthers) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    TempDir driveA;
    WriteOptionalFiles(rig.dir);
    // A directory bearing the file's name makes this one copy fail while its neighbours can still
    // be written.
    std::filesystem::create_directory(driveA.File("WX.HST"));  // cannot be written over
    rig.sim.ScriptKey(10.0, ExtendedKey(AltC));
    EXPECT_EQ(rig.Run({"--drive-a", driveA.Path()}, 15.0), -1);
    EXPECT_TRUE(Shows(rig.sim, "\aERROR: Copy of WX.HST Failed"));
    // The message without a file name belongs to WX.LOG, whose copy has to succeed here.
    EXPECT_FALSE(Shows(rig.sim, "ERROR: Copy Failed"));
    EXPECT_EQ(driveA.Read("WX.LOG"), rig.dir.Read("WX.LOG"));
    EXPECT_EQ(driveA.Read("BEACON.LOG"), "beacons\r\n");
    // WX.ERR comes after the failed WX.HST in the message order, so its arrival shows that the
    // copying went on.
    EXPECT_EQ(driveA.Read("WX.ERR"), rig.dir.Read("WX.ERR"));
}

}  // namespace
}  // namespace vtl::test
