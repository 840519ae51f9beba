/*
 * Checks how StationDirectory claims a directory: it creates what is missing, keeps other holders
 * out for as long as the object lives, and raises an error with a code and a detail text when it
 * fails. Each test builds its paths under the fixture's TempDir, constructs a station there, then
 * looks at the file mode or at the error caught by RaisedCode and RaisedDetail.
 */
#include "platform/StationDirectory.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/Errors.h"
#include "support/TempDir.h"
#include "util/Error.h"

namespace vtl {
namespace {

using test::RaisedCode;
using test::RaisedDetail;

// The mask drops the file type bits from st_mode, so the result compares directly with values such
// as 0750.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// The tests set the umask so that 0750 is what a user with the usual one gets.
class StationDirectoryTest : public ::testing::Test {
protected:
    // The umask belongs to the whole process, so the old one is kept for TearDown to put back.
    void SetUp() override { oldMask_ = umask(022); }
    void TearDown() override { umask(oldMask_); }
    test::TempDir dir_;
    mode_t oldMask_ = 0;
};

TEST_F(StationDirectoryTest, AMissingDirectoryAndItsParentsAreCreatedWithMode0750) {
    const std::string path = dir_.File("home/wx");
    // The trailing slash must be gone from Path(), which is compared with the bare path below.
    StationDirectory station(path + "/");

    EXPECT_TRUE(station.Created());
    EXPECT_EQ(station.Path(), path);
    EXPECT_EQ(ModeOf(path), 0750u);
    EXPECT_EQ(ModeOf(dir_.File("home")), 0750u);
}

TEST_F(StationDirectoryTest, AnExistingDirectoryIsTakenAsItIs) {
    // 0755 differs from the 0750 given to new directories, so a mode change by the constructor
    // would show.
    chmod(dir_.Path().c_str(), 0755);
    StationDirectory station(dir_.Path());
    EXPECT_FALSE(station.Created());
    EXPECT_EQ(ModeOf(dir_.Path()), 0755u);
}

TEST_F(StationDirectoryTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    // The optional lets the test end the first holder's life at a chosen point with reset().
    std::optional<StationDirectory> first;
    first.emplace(dir_.Path());
    // Through another name of the same directory, too.
    const std::string other = dir_.Path() + "/.";
    EXPECT_EQ(RaisedCode([&] { StationDirectory second(other); }), err::PermissionDenied);
    EXPECT_EQ(RaisedDetail([&] { StationDirectory second(dir_.Path()); }),
              "the station directory " + dir_.Path() +
                  " is in use by another Ventrolo; stop that one first or give this one "
                  "another --dir");

    first.reset();
    EXPECT_EQ(RaisedCode([&] { StationDirectory again(dir_.Path()); }), 0);
}

TEST_F(StationDirectoryTest, WhatCannotBeADirectoryIsReportedWithItsPath) {
    const std::string file = dir_.Write("plain", "x");
    EXPECT_EQ(RaisedCode([&] { StationDirectory station(file); }), err::PathNotFound);
    // A regular file stands where a parent directory is needed, so creation fails and the system's
    // reason ends the message.
    EXPECT_EQ(RaisedDetail([&] { StationDirectory station(file + "/wx"); }),
              "cannot create the station directory " + file + "/wx: Not a directory");
}

}  // namespace
}  // namespace vtl
