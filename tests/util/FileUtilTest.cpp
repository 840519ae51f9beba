#include "util/FileUtil.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "TestSupport.h"

namespace vtl {
namespace {

class FileUtilTest : public test::TempDirTest {
protected:
    // Local noon of the given day, as the file's modification time.
    static std::time_t LocalNoon(int year, int month, int day) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = 12;
        t.tm_isdst = -1;
        return std::mktime(&t);
    }

    static void SetModified(const std::string& path, std::time_t when, long nanos = 0) {
        const struct timespec times[2] = {{when, nanos}, {when, nanos}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    static struct timespec Modified(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_mtim;
    }
};

TEST_F(FileUtilTest, CopyKeepsContentsAndDate) {
    std::time_t dated = LocalNoon(1996, 12, 21);
    for (std::size_t size : {0u, 1u, 2047u, 2048u, 2049u, 4096u, 5000u}) {
        std::string contents(size, '\0');
        for (std::size_t i = 0; i < size; ++i) contents[i] = static_cast<char>(i * 7 + i / 256);
        std::string source = MakeFile("WX.LOG", contents);
        SetModified(source, dated, 123456789);
        std::string target = PathOf("copy.log");
        MakeFile("copy.log",
                 "a longer file that is there before the copy" + std::string(6000, 'x'));

        ASSERT_EQ(CopyFileKeepDate(source, target), 0) << size;
        EXPECT_EQ(Contents(target), contents) << size;
        EXPECT_EQ(Modified(target).tv_sec, dated) << size;
        EXPECT_EQ(Modified(target).tv_nsec, 123456789) << size;
    }
}

TEST_F(FileUtilTest, SourceThatCannotBeOpenedGivesItsCodeAndNoTarget) {
    std::filesystem::create_directory(PathOf("sub"));
    MakeFile("plain", "x");
    struct Case {
        std::string source;
        int code;
    };
    for (const Case& c : {Case{PathOf("missing"), 2}, Case{PathOf("nodir/WX.LOG"), 3},
                          Case{PathOf("plain/WX.LOG"), 3}, Case{PathOf("sub"), 5}}) {
        EXPECT_EQ(CopyFileKeepDate(c.source, PathOf("target")), c.code) << c.source;
        EXPECT_FALSE(std::filesystem::exists(PathOf("target"))) << c.source;
    }
}

TEST_F(FileUtilTest, TargetFailuresGiveMinusOne) {
    std::string source = MakeFile("WX.HST", "history");
    EXPECT_EQ(CopyFileKeepDate(source, PathOf("nodrive/WX.HST")), -1);
    EXPECT_EQ(CopyFileKeepDate(source, dir_.string()), -1);
    // Onto itself: the source must survive.
    EXPECT_EQ(CopyFileKeepDate(source, source), -1);
    EXPECT_EQ(Contents(source), "history");
}

TEST_F(FileUtilTest, ExistsOnlyForReadableFiles) {
    std::filesystem::create_directory(PathOf("sub"));
    EXPECT_EQ(FileExists(MakeFile("WX.ERR", "")), -1);
    EXPECT_EQ(FileExists(PathOf("missing")), 0);
    EXPECT_EQ(FileExists(PathOf("sub")), 0);
    EXPECT_EQ(FileExists(""), 0);
}

TEST_F(FileUtilTest, LockedFileCountsAsNotOpenable) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    std::string locked = MakeFile("locked", "x");
    ::chmod(locked.c_str(), 0);
    EXPECT_EQ(CopyFileKeepDate(locked, PathOf("target")), 5);
    EXPECT_FALSE(std::filesystem::exists(PathOf("target")));
    EXPECT_EQ(FileExists(locked), 0);
    EXPECT_EQ(FileDateStamp(locked).month, -1);
}

TEST_F(FileUtilTest, DateStampIsTheLocalModificationDate) {
    std::string path = MakeFile("WX.LOG", "x");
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

    DateStamp missing = FileDateStamp(PathOf("missing"));
    EXPECT_EQ(missing.month, -1);
    EXPECT_EQ(missing.day, 0);
    EXPECT_EQ(missing.year, 0);
}

}  // namespace
}  // namespace vtl
