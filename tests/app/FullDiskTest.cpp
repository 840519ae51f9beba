// A full disk: the program goes on (weather on the screen, the beacon on the air), says so on
// the status row, keeps what it could not write and writes it at a later update, and never
// leaves part of a record in a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "program/ErrorTrap.h"
#include "program/DiskState.h"
#include "program/KeptWrites.h"
#include "records/LogReader.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

bool RowHas(const SimPlatform& sim, int row, const std::string& text) {
    return sim.ScreenRow(row).find(text) != std::string::npos;
}

TEST(FullDisk, LogRecordsWaitForSpaceAndNoneIsLost) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 4, 30));
    ASSERT_EQ(rig.Run({}, 40.0), -1);  // the header and the 10:05 record are written
    const std::string path = rig.dir.File("WX.LOG");
    const auto written = std::filesystem::file_size(path);
    {
        FileSizeLimit full(written);
        ASSERT_EQ(rig.Continue(40.0 + 3 * 300.0), -1);  // 10:10, 10:15 and 10:20
        EXPECT_EQ(std::filesystem::file_size(path), written);
        EXPECT_TRUE(RowHas(rig.sim, 24, "DISKFULL")) << rig.sim.ScreenRow(24);
        EXPECT_EQ(rig.program.UpdateHistory.Count, 5);  // the weather goes on
        EXPECT_FALSE(rig.program.keptWrites.empty());
    }
    ASSERT_EQ(rig.Continue(40.0 + 4 * 300.0), -1);  // 10:25 writes the kept ones first
    EXPECT_FALSE(RowHas(rig.sim, 24, "DISKFULL")) << rig.sim.ScreenRow(24);
    EXPECT_TRUE(rig.program.keptWrites.empty());
    const LogReadResult log = ReadWeatherLog(rig.dir.Read("WX.LOG"));
    EXPECT_TRUE(log.Complete()) << log.error;
    ASSERT_EQ(log.rows.size(), 6u);  // the header and five updates, in their order
    EXPECT_TRUE(log.rows[0].header);
    for (std::size_t i = 1; i < log.rows.size(); ++i) EXPECT_FALSE(log.rows[i].header) << i;
}

// WX.ERR on a full disk used to end the program: its record now waits like any other.
TEST(FullDisk, ErrorTrapKeepsItsRecordAndTheLoopGoesOn) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 4, 30));
    ASSERT_EQ(rig.Run({}, 20.0), -1);
    std::filesystem::create_symlink("/dev/full", rig.dir.File("WX.ERR"));
    rig.program.TncLine = "N0CALL>APRS:" + std::string(5000, '*');
    ErrorTrap(rig.program, 53);
    EXPECT_EQ(rig.program.ErrorCount, 1);
    ASSERT_EQ(rig.program.keptWrites.size(), 1u);
    EXPECT_TRUE(DiskFull(rig.program));

    std::filesystem::remove(rig.dir.File("WX.ERR"));
    RetryKeptWrites(rig.program);
    const std::string record = rig.dir.Read("WX.ERR");
    EXPECT_EQ(record.substr(0, 27), "53,\"12-22-2026\",\"10:04:50\",") << record;
    // The TNC line's field is bounded: one short record whatever arrived.
    EXPECT_LT(record.size(), 300u);
    EXPECT_FALSE(DiskFull(rig.program));
}

// A crash must not lose the day's tables: they are saved at each update, not only at the exit.
TEST(TableSaves, TablesAreOnTheDiskAfterEachUpdate) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 4, 30));
    rig.tnc->SendAt(5.0, "N0CALL-7>APRS,W1AAA*:hello\r");
    ASSERT_EQ(rig.Run({}, 40.0), -1);  // past the 10:05 update, no exit
    const std::string traffic = rig.dir.Read("TRAFFIC.VTL");
    EXPECT_NE(traffic.find("\"N0CALL-7\""), std::string::npos) << traffic;
    EXPECT_NE(traffic.find("\"W1AAA\""), std::string::npos) << traffic;
    EXPECT_TRUE(std::filesystem::exists(rig.dir.File("TBEACON.VTL")));
    // Through a temporary file and a rename: none is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(rig.dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".VTL."), std::string::npos)
            << entry.path();
}

}  // namespace
}  // namespace vtl::test
