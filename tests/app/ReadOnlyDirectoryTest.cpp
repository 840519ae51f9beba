// A station directory that takes nothing (its permissions taken away, a file system remounted
// read-only) across midnight and a month rollover: the program goes on, keeps what it could not
// write, says so on row 24 and writes it all once the directory takes writes again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "program/KeptWrites.h"
#include "support/AsOrdinaryUser.h"
#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

TEST(ReadOnlyDirectory, AcrossTheMonthRolloverNothingEndsAndNothingIsLost) {
    const std::optional<std::string> failures = AsOrdinaryUser([] {
        std::ostringstream out;
        const auto check = [&out](bool ok, const std::string& what) {
            if (!ok) out << what << "\n";
        };
        ProgramRig rig(UtcTime(2026, 12, 31, 23, 57, 0));
        check(rig.Run({}, 150.0) == -1, "start-up");  // 23:59:30
        ::chmod(rig.dir.Path().c_str(), 0555);
        const int status = rig.Continue(150.0 + 15 * 60.0);  // 00:14:30
        check(status == -1, "the program ended, status " + std::to_string(status));
        check(rig.program.CurrentDate == "01-01-2027", "no day change: " + rig.program.CurrentDate);
        check(rig.sim.ScreenRow(24).find("READONLY") != std::string::npos,
              "row 24: " + rig.sim.ScreenRow(24));
        check(!rig.program.keptWrites.empty(), "nothing kept");
        check(!rig.dir.Exists("WX.ERR") && !rig.dir.Exists("1226.LOG"), "a file was created");
        const auto logSize = std::filesystem::file_size(rig.dir.File("WX.LOG"));

        ::chmod(rig.dir.Path().c_str(), 0755);
        check(rig.Continue(150.0 + 25 * 60.0) == -1, "the program ended after the repair");
        check(rig.program.keptWrites.empty(), "kept writes left after the repair");
        check(rig.sim.ScreenRow(24).find("READONLY") == std::string::npos,
              "row 24 after the repair: " + rig.sim.ScreenRow(24));
        const std::string wxErr = rig.dir.Exists("WX.ERR") ? rig.dir.Read("WX.ERR") : "";
        check(wxErr.starts_with("70,\"01-01-2027\",\"00:00:"), "WX.ERR: " + wxErr);
        check(std::filesystem::file_size(rig.dir.File("WX.LOG")) > logSize, "the log stopped");
        return out.str();
    });
    if (!failures) GTEST_SKIP() << "no user whom file permissions bind (needs setuid as root)";
    EXPECT_EQ(*failures, "");
}

}  // namespace
}  // namespace vtl::test
