/*
 * Checks copying a file with its date, testing whether a file can be read, and taking its
 * modification date. The functions report through return values, not exceptions: the copy gives 0,
 * a positive code for a source failure or -1 for a target failure. Tests set modification times
 * explicitly, so results don't depend on when they run.
 */
#include "util/FileUtil.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "support/LocalNoon.h"
#include "support/TempDir.h"

namespace vtl {
namespace {

using test::LocalNoon;
using test::ReadBytes;

class FileUtilTest : public ::testing::Test {
protected:
    static void SetModified(const std::string& path, std::time_t when, long nanos = 0) {
        const struct timespec times[2] = {{when, nanos}, {when, nanos}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    static struct timespec Modified(const std::string& path) {
        // Zeroed first, so a failed stat returns a zero time besides recording the failure.
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_mtim;
    }

    test::TempDir dir_;
};

TEST_F(FileUtilTest, CopyKeepsContentsAndDate) {
    std::time_t dated = LocalNoon(1996, 12, 21);
    // The sizes cover an empty file and both sides of 2048, where a block-wise copy could drop or
    // repeat bytes.
    for (std::size_t size : {0u, 1u, 2047u, 2048u, 2049u, 4096u, 5000u}) {
        std::string contents(size, '\0');
        // i * 7 alone repeats every 256 bytes; adding i / 256 shifts each run, so byte 0 is 0 and
        // byte 256 is 1. Swapped or repeated blocks then show up.
        for (std::size_t i = 0; i < size; ++i) contents[i] = static_cast<char>(i * 7 + i / 256);
        std::string source = dir_.Write("WX.LOG", contents);
        SetModified(source, dated, 123456789);
        std::string target = dir_.File("copy.log");
        // The old target is longer than the largest source, so a copy that failed to truncate it
        // would leave a tail.
        dir_.Write("copy.log",
                 "a longer file that is there before the copy" + std::string(6000, 'x'));

        ASSERT_EQ(CopyFileKeepDate(source, target), 0) << size;
        EXPECT_EQ(ReadBytes(target), contents) << size;
        EXPECT_EQ(Modified(target).tv_sec, dated) << size;
        EXPECT_EQ(Modified(target).tv_nsec, 123456789) << size;
    }
}

TEST_F(FileUtilTest, SourceThatCannotBeOpenedGivesItsCodeAndNoTarget) {
    std::filesystem::create_directory(dir_.File("sub"));
    dir_.Write("plain", "x");
    struct Case {
        std::string source;
        int code;
    };
    for (const Case& c : {Case{dir_.File("missing"), 2}, Case{dir_.File("nodir/WX.LOG"), 3},
                          Case{dir_.File("plain/WX.LOG"), 3}, Case{dir_.File("sub"), 5}}) {
        EXPECT_EQ(CopyFileKeepDate(c.source, dir_.File("target")), c.code) << c.source;
        // The source has to be opened before the target is created, or a failed copy would leave
        // an empty file behind.
        EXPECT_FALSE(std::filesystem::exists(dir_.File("target"))) << c.source;
    }
}

TEST_F(FileUtilTest, TargetFailuresGiveMinusOne) {
    std::string source = dir_.Write("WX.HST", "history");
    EXPECT_EQ(CopyFileKeepDate(source, dir_.File("nodrive/WX.HST")), -1);
    EXPECT_EQ(CopyFileKeepDate(source, dir_.Path()), -1);
    // Onto itself: the source must survive.
    EXPECT_EQ(CopyFileKeepDate(source, source), -1);
    EXPECT_EQ(ReadBytes(source), "history");
}

TEST_F(FileUtilTest, ExistsOnlyForReadableFiles) {
    std::filesystem::create_directory(dir_.File("sub"));
    // The result is -1 for yes and 0 for no, and an empty file still counts as existing.
    EXPECT_EQ(FileExists(dir_.Write("WX.ERR", "")), -1);
    EXPECT_EQ(FileExists(dir_.File("missing")), 0);
    EXPECT_EQ(FileExists(dir_.File("sub")), 0);
    EXPECT_EQ(FileExists(""), 0);
}

TEST_F(FileUtilTest, LockedFileCountsAsNotOpenable) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    std::string locked = dir_.Write("locked", "x");
    ::chmod(locked.c_str(), 0);
    EXPECT_EQ(CopyFileKeepDate(locked, dir_.File("target")), 5);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("target")));
    EXPECT_EQ(FileExists(locked), 0);
    // A stat would still succeed on a file without permissions, yet the stamp must report failure
    // with month -1.
    EXPECT_EQ(FileDateStamp(locked).month, -1);
}

TEST_F(FileUtilTest, DateStampIsTheLocalModificationDate) {
    std::string path = dir_.Write("WX.LOG", "x");
    SetModified(path, LocalNoon(1996, 12, 21));
    DateStamp stamp = FileDateStamp(path);
    EXPECT_EQ(stamp.month, 12);
    EXPECT_EQ(stamp.day, 21);
    EXPECT_EQ(stamp.year, 1996);

    SetModified(path, LocalNoon(2024, 2, 29));
    stamp = FileDateStamp(path);
    EXPECT_EQ(stamp.month, 2);
    EXPECT_EQ(stamp.day, 29);
    EXPECT_EQ(stamp.year, 2024);

    DateStamp missing = FileDateStamp(dir_.File("missing"));
    EXPECT_EQ(missing.month, -1);
    EXPECT_EQ(missing.day, 0);
    EXPECT_EQ(missing.year, 0);
}

}  // namespace
}  // namespace vtl
