/*
 * Exercises file opening, reading, writing, record fields and whole-file replacement against real
 * files in a temporary directory. Each test writes through one path and then checks the bytes
 * through another, so a mistake shared by writer and reader can't hide. Failures are checked by
 * passing a lambda to RaisedCode, which yields the raised code, or 0 when nothing was raised. The
 * record tests read fields in sequence from one stream, so each read depends on where the one
 * before it stopped.
 */
#include "util/File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "support/Errors.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace vtl {
namespace {

using test::RaisedCode;
using test::ReadBytes;

class FileTest : public ::testing::Test {
protected:
    test::TempDir dir_;
};

TEST_F(FileTest, ModesCreateTruncateAppendAndKeep) {
    std::string path = dir_.File("WX.HST");
    {
        File file(path, File::Mode::Write);
        file.Write("one");
    }
    {
        File file(path, File::Mode::Append);
        file.Write("two");
    }
    EXPECT_EQ(ReadBytes(path), "onetwo");
    {
        // ReadWrite keeps the contents and starts at the first byte, with one position for reads
        // and writes. Reading 'o' moves it to offset 1, so the X replaces the 'n' and "onetwo"
        // becomes "oXetwo".
        File file(path, File::Mode::ReadWrite);
        EXPECT_EQ(file.ReadChar(), 'o');
        file.Write("X");
    }
    EXPECT_EQ(ReadBytes(path), "oXetwo");
    // Opening for Write empties the file even when nothing is written afterwards.
    File(path, File::Mode::Write).Close();
    EXPECT_EQ(ReadBytes(path), "");

    File(dir_.File("new"), File::Mode::ReadWrite).Close();
    EXPECT_TRUE(std::filesystem::exists(dir_.File("new")));
}

TEST_F(FileTest, EachWriteReachesTheFileAtOnce) {
    std::string path = dir_.File("WX.ERR");
    File file(path, File::Mode::Append);
    file.Write("52,\"x\"\r\n");
    // The file is still open here, so these bytes can't be waiting in a buffer until Close. They
    // number 8, which with the next 100000 gives the 100008 below.
    EXPECT_EQ(ReadBytes(path), "52,\"x\"\r\n");
    file.Write(std::string(100000, 'a'));
    EXPECT_EQ(ReadBytes(path).size(), 100008u);
    file.Sync();
    EXPECT_EQ(file.Size(), 100008);
}

TEST_F(FileTest, OpenFailuresRaiseTheirCodes) {
    dir_.Write("plain", "x");
    std::filesystem::create_directory(dir_.File("sub"));
    struct Case {
        std::string path;
        File::Mode mode;
        int code;
    };
    // A missing last name is FileNotFound, but a missing parent is PathNotFound in every mode
    // tried. A plain file used as a directory also counts as a bad path. Opening a directory
    // itself is PathAccess, and an empty or 300-character name is rejected as a name.
    std::vector<Case> cases = {
        {dir_.File("missing"), File::Mode::Read, err::FileNotFound},
        {dir_.File("nodir/file"), File::Mode::Read, err::PathNotFound},
        {dir_.File("nodir/file"), File::Mode::Write, err::PathNotFound},
        {dir_.File("nodir/file"), File::Mode::Append, err::PathNotFound},
        {dir_.File("plain/file"), File::Mode::Read, err::PathNotFound},
        {dir_.File("sub"), File::Mode::Read, err::PathAccess},
        {dir_.File("sub"), File::Mode::Append, err::PathAccess},
        {"", File::Mode::Read, err::InvalidFileName},
        {dir_.File(std::string(300, 'n')), File::Mode::Write, err::InvalidFileName},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RaisedCode([&] { File file(c.path, c.mode); }), c.code) << c.path;
    }
    // The failed Write and Append opens must not have created the parent directory.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("nodir")));
}

TEST_F(FileTest, FullDiskRaisesSixtyOne) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // On Linux this device opens normally and fails every write for lack of space, so the error
    // comes from Write and not from the open.
    File full("/dev/full", File::Mode::Write);
    EXPECT_EQ(RaisedCode([&] { full.Write("x"); }), err::DiskFull);
    EXPECT_EQ(RaisedCode([&] { full.Write("x"); }), err::DiskFull) << "each write reports it";
    // Close must not raise the disk error again after the failed writes.
    EXPECT_EQ(RaisedCode([&] { full.Close(); }), 0);
}

// A record that does not fit is taken back whole: the file never ends in part of one.
TEST_F(FileTest, AppendThatFailsHalfWayLeavesTheFileAsItWas) {
    std::string path = dir_.Write("WX.LOG", std::string(100, 'a'));
    File log(path, File::Mode::Append);
    {
        // The file holds 100 bytes and may grow to 150, so only 50 of the next 100 would fit. The
        // size must be back at 100 afterwards, not 150. The limit ends with this block, which lets
        // the later write succeed.
        test::FileSizeLimit limit(150);
        EXPECT_EQ(RaisedCode([&] { log.Write(std::string(100, 'b')); }), err::DiskFull);
        EXPECT_EQ(std::filesystem::file_size(path), 100u);
    }
    log.Write("cc");  // the handle goes on where the file ends
    log.Close();
    EXPECT_EQ(ReadBytes(path), std::string(100, 'a') + "cc");
}

TEST_F(FileTest, PermissionDeniedRaisesSeventy) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    std::string locked = dir_.Write("locked", "x");
    ::chmod(locked.c_str(), 0);
    EXPECT_EQ(RaisedCode([&] { File file(locked, File::Mode::Read); }), err::PermissionDenied);
    EXPECT_EQ(RaisedCode([&] { File file(locked, File::Mode::Append); }), err::PermissionDenied);
}

TEST_F(FileTest, MisuseRaisesModeAndNumberErrors) {
    std::string path = dir_.Write("f", "abc");
    File reader(path, File::Mode::Read);
    // An open file in the wrong mode gives BadFileMode, while a closed one gives BadFileName
    // further down; callers can tell the two apart.
    EXPECT_EQ(RaisedCode([&] { reader.Write("x"); }), err::BadFileMode);
    // Opening an object that is already open raises, even for the same path and mode; it has to be
    // closed first.
    EXPECT_EQ(RaisedCode([&] { reader.Open(path, File::Mode::Read); }), err::FileAlreadyOpen);
    File writer(dir_.File("g"), File::Mode::Write);
    EXPECT_EQ(RaisedCode([&] { writer.ReadChar(); }), err::BadFileMode);
    File closed;
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_EQ(RaisedCode([&] { closed.Write("x"); }), err::BadFileName);
    EXPECT_EQ(RaisedCode([&] { closed.ReadChar(); }), err::BadFileName);
    closed.Close();  // closing a closed file is harmless
}

TEST_F(FileTest, ReadingCharactersAndAll) {
    // The letters c and d are spelled as hex escapes because a plain "cd" after \xF8 would be read
    // as more digits of that escape.
    File file(dir_.Write("f", "ab\xF8\x63\x64"), File::Mode::Read);
    EXPECT_EQ(file.Size(), 5);
    // Peeking leaves the position alone, so the next ReadChar returns the same 'a'.
    EXPECT_EQ(file.PeekChar(), 'a');
    EXPECT_EQ(file.ReadChar(), 'a');
    EXPECT_EQ(file.ReadChar(), 'b');
    // Bytes come back as 0 to 255, never sign-extended, which keeps -1 free to mean the end of the
    // file.
    EXPECT_EQ(file.ReadChar(), 0xF8);
    EXPECT_EQ(file.ReadAll(), "cd");
    EXPECT_TRUE(file.AtEnd());
    EXPECT_EQ(file.ReadChar(), -1);
    EXPECT_EQ(file.PeekChar(), -1);
}

TEST_F(FileTest, MovedFileKeepsItsStream) {
    File first(dir_.File("m"), File::Mode::Write);
    File second(std::move(first));
    // A moved-from File must be closed, so that its destructor can't close the stream now owned by
    // the other object.
    EXPECT_FALSE(first.IsOpen());
    second.Write("x");
    File third;
    third = std::move(second);
    third.Write("y");
    EXPECT_EQ(third.Path(), dir_.File("m"));
    third.Close();
    EXPECT_EQ(dir_.Read("m"), "xy");
}

TEST_F(FileTest, PrintedLinesEndWithCrLf) {
    std::string path = dir_.File("TBEACON.VTL");
    {
        File file(path, File::Mode::Write);
        // The text fills columns 1 to 5 and the tab moves to column 8. The number adds its own
        // blank for the sign, so three blanks appear before 41.5, and one follows it.
        PrintItems(file, {"W1AAA", Tab{8}, 41.5f});
        EXPECT_EQ(file.Column(), 1);
        // Join leaves out the line end, so the column stays at 2 after one character and the next
        // call continues the same line.
        PrintItems(file, {"a"}, LineEnd::Join);
        EXPECT_EQ(file.Column(), 2);
        // The zone starts at column 15: 'a' and 13 blanks fill the first 14 columns, and then " 7
        // " follows.
        PrintItems(file, {Zone{}, 7});
    }
    EXPECT_EQ(ReadBytes(path), "W1AAA   41.5 \r\na" + std::string(13, ' ') + " 7 \r\n");
}

TEST(RecordLineTest, TextsQuotedNumbersWithoutTheirBlank) {
    EXPECT_EQ(RecordLine({52, "12-21-1996", "13:45:00", "TNC=COM1"}),
              "52,\"12-21-1996\",\"13:45:00\",\"TNC=COM1\"\r\n");
    // Fractions lose the zero before the point, as in .5 and -.25, large values use an exponent,
    // and an empty text still gets its quotes.
    EXPECT_EQ(RecordLine({42, -7, 29.92f, 0.5f, -0.25f, 1e7f, std::string("")}),
              "42,-7,29.92,.5,-.25,1E+07,\"\"\r\n");
    EXPECT_EQ(RecordLine({}), "\r\n");
}

class RecordFileTest : public ::testing::Test {
protected:
    // Rewrites the one record file and reopens it in file_. The returned reference is to that
    // member, so a later call also changes what an earlier reference reads.
    File& Open(const std::string& contents) {
        file_ = File(dir_.Write("record", contents), File::Mode::Read);
        return file_;
    }
    test::TempDir dir_;
    File file_;
};

TEST_F(RecordFileTest, WrittenRecordsReadBack) {
    {
        File out(dir_.File("record"), File::Mode::Write);
        WriteRecord(out, {53, "12-21-1996", "13:45:00", ""});
        WriteRecord(out, {"W1AAA", 41, "a, b", -0.25f});
    }
    EXPECT_EQ(dir_.Read("record"),
              "53,\"12-21-1996\",\"13:45:00\",\"\"\r\n\"W1AAA\",41,\"a, b\",-.25\r\n");
    File in(dir_.File("record"), File::Mode::Read);
    EXPECT_EQ(ReadNumberField(in), 53);
    EXPECT_EQ(ReadTextField(in), "12-21-1996");
    EXPECT_EQ(ReadTextField(in), "13:45:00");
    EXPECT_EQ(ReadTextField(in), "");
    EXPECT_EQ(ReadTextField(in), "W1AAA");
    EXPECT_EQ(ReadNumberField(in), 41);
    EXPECT_EQ(ReadTextField(in), "a, b");
    EXPECT_EQ(ReadNumberField(in), -0.25);
    // Reading the last field also takes its CR LF; otherwise AtEnd would be false here.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(RaisedCode([&] { ReadTextField(in); }), err::ReadPastEnd);
    EXPECT_EQ(RaisedCode([&] { ReadNumberField(in); }), err::ReadPastEnd);
}

TEST_F(RecordFileTest, TextFieldRules) {
    struct Case {
        const char* contents;
        std::vector<std::string> fields;
    };
    // Unquoted fields lose blanks at both ends, while quoted ones keep blanks, commas and line
    // breaks. Text between a closing quote and the next comma is dropped, an empty line counts as
    // one empty field, and an unclosed quote runs to the end of the file.
    std::vector<Case> cases = {
        {"TNC=COM1\r\n", {"TNC=COM1"}},
        {"   TNC=COM1   ,  x y  \r\n", {"TNC=COM1", "x y"}},
        {"\"a,b\"  junk, \"c\"\r\n", {"a,b", "c"}},
        {"\"  kept  \"\r\n\"next\"", {"  kept  ", "next"}},
        {"a,,b", {"a", "", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"one\ntwo\n", {"one", "two"}},
        {"\"line\r\nbreak\"", {"line\r\nbreak"}},
        {"\"open to the end", {"open to the end"}},
        {"W1AAA,41\r\n230545", {"W1AAA", "41", "230545"}},
    };
    for (const Case& c : cases) {
        File& file = Open(c.contents);
        for (const std::string& expected : c.fields) {
            EXPECT_EQ(ReadTextField(file), expected) << c.contents;
        }
        // Checking for the end after the expected count catches extra fields and separators left
        // unread.
        EXPECT_TRUE(file.AtEnd()) << c.contents;
    }
}

TEST_F(RecordFileTest, NumberFieldRules) {
    struct Case {
        const char* contents;
        std::vector<double> fields;
    };
    // Blanks separate numbers too, so "1 2,3" holds three, yet blanks followed by a comma act as
    // one separator. An empty field reads as 0, and "12abc" gives 12 with the rest of the field
    // skipped.
    std::vector<Case> cases = {
        {" 123 \r\n 456 \r\n", {123, 456}},
        {"1 2,3\r\n", {1, 2, 3}},
        {"1  , 2", {1, 2}},
        {"&HFF,-.5,1E+07", {255, -0.5, 1e7}},
        {"12abc,7", {12, 7}},
        {",5", {0, 5}},
        {"4\n5", {4, 5}},
    };
    for (const Case& c : cases) {
        File& file = Open(c.contents);
        for (double expected : c.fields) {
            EXPECT_DOUBLE_EQ(ReadNumberField(file), expected) << c.contents;
        }
        EXPECT_TRUE(file.AtEnd()) << c.contents;
    }
}

TEST_F(RecordFileTest, NothingLeftRaisesSixtyTwo) {
    EXPECT_EQ(RaisedCode([&] { ReadTextField(Open("")); }), err::ReadPastEnd);
    // Blanks alone are not an empty field: they are skipped, and the end is reached before any
    // number, so this raises instead of giving 0.
    EXPECT_EQ(RaisedCode([&] { ReadNumberField(Open("   ")); }), err::ReadPastEnd);
}

TEST_F(RecordFileTest, ReadLineTakesWholeLines) {
    // CR, LF and CR LF each end a line. In "\r\r\n" the first CR ends the fourth line and the
    // remaining pair ends an empty one. Commas and quotes stay in the text.
    File& file = Open("one\r\ntwo\rthree\nfour, \"x\"\r\r\nlast");
    for (const char* expected : {"one", "two", "three", "four, \"x\"", "", "last"}) {
        EXPECT_EQ(ReadLine(file), expected);
    }
    EXPECT_EQ(RaisedCode([&] { ReadLine(file); }), err::ReadPastEnd);

    // A final CR LF ends the last line without starting an empty one after it.
    File& ended = Open("only\r\n");
    EXPECT_EQ(ReadLine(ended), "only");
    EXPECT_EQ(RaisedCode([&] { ReadLine(ended); }), err::ReadPastEnd);
    EXPECT_EQ(RaisedCode([&] { ReadLine(Open("")); }), err::ReadPastEnd);
}

class ReplaceFileTest : public ::testing::Test {
protected:
    test::TempDir dir_;
};

TEST_F(ReplaceFileTest, ReplacesWholeAndLeavesNoTemporary) {
    std::string path = dir_.Write("TRAFFIC.VTL", "old contents that are longer");
    ::chmod(path.c_str(), 0640);
    ReplaceFile(path, "new\r\n");
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits. The replacement must carry over the old file's 0640
    // instead of taking default permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    ReplaceFile(dir_.File("RBEACON.VTL"), "");
    EXPECT_TRUE(std::filesystem::exists(dir_.File("RBEACON.VTL")));
    // Only the two targets may be in the directory; a leftover temporary would make the count 3.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST_F(ReplaceFileTest, MissingDirectoryRaisesPathNotFound) {
    EXPECT_EQ(RaisedCode([&] { ReplaceFile(dir_.File("nodir/x"), "x"); }), err::PathNotFound);
}

}  // namespace
}  // namespace vtl
