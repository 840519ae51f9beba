// FKEYS.VTL and LOC.VTL: the record rules, the 15-character key texts and the 21-entry table.
#include <gtest/gtest.h>

#include <string>

#include "config/FunctionKeys.h"
#include "platform/SimPlatform.h"
#include "program/Program.h"
#include "support/Errors.h"
#include "support/TempDir.h"
#include "util/Error.h"

namespace vtl::test {
namespace {

// Both loaders look for their files in the station directory, so the constructor points it at the
// temporary directory before a test writes or loads anything. Members are built in the order
// declared: sim_ must stay ahead of program_, which is built from it.
class FunctionKeyFiles : public ::testing::Test {
protected:
    FunctionKeyFiles() { program_.paths.stationDir = dir_.Path(); }

    TempDir dir_;
    SimPlatform sim_;
    Program program_{sim_};
};

TEST_F(FunctionKeyFiles, KeyTextsGetACarriageReturnAndAreCutTo15) {
    // The reader takes number and text in turn, not line by line: the fourth line holds two
    // records. Numbers 30 and 31 fill slots 11 and 12, while a plain 12 is dropped, or slot 12
    // would end as "no such key". The return is added before the cut, so 18 letters lose it and 14
    // keep it as the fifteenth character.
    dir_.Write("FKEYS.VTL",
               "1,\"C N0CALL-2\"\r\n"
               "3,ABCDEFGHIJKLMNOPQR\r\n"
               "4,ABCDEFGHIJKLMN\r\n"
               "30,\"a, b\",31,F12\r\n"
               "10,\r\n"
               "12,\"no such key\"\r\n");
    LoadFunctionKeys(program_);
    const auto& keys = program_.FunctionKeys.keyTexts;
    EXPECT_EQ(keys[1], "C N0CALL-2\r");
    EXPECT_EQ(keys[3], "ABCDEFGHIJKLMNO");
    EXPECT_EQ(keys[4], "ABCDEFGHIJKLMN\r");
    EXPECT_EQ(keys[11], "a, b\r");
    EXPECT_EQ(keys[12], "F12\r");
    EXPECT_EQ(keys[10], "\r");
    // A record with an empty text leaves a lone return, as slot 10 shows; a slot with no record
    // stays empty.
    for (int slot : {2, 5, 6, 7, 8, 9}) EXPECT_EQ(keys[slot], "") << slot;
}

TEST_F(FunctionKeyFiles, MissingFilesChangeNothing) {
    LoadFunctionKeys(program_);
    LoadLocations(program_);
    for (const std::string& text : program_.FunctionKeys.keyTexts) EXPECT_EQ(text, "");
    EXPECT_EQ(program_.FunctionKeys.LocationCount, 0);
}

TEST_F(FunctionKeyFiles, LocationsStopAfter21Records) {
    std::string records = "N0CALL-2,\"Lake Town, MN\"\r\n";
    // The first record plus 24 more make 25, four beyond the table. Record i lands in entry i, so
    // entry 21 must hold K21, and K22 to K25 are dropped.
    for (int i = 2; i <= 25; ++i) {
        const std::string n = std::to_string(i);
        records += "K" + n + ",Place " + n + "\r\n";
    }
    dir_.Write("LOC.VTL", records);
    LoadLocations(program_);
    const FunctionKeyData& data = program_.FunctionKeys;
    EXPECT_EQ(data.LocationCount, 21);
    EXPECT_EQ(data.LocationNames[1].Call, "N0CALL-2");
    EXPECT_EQ(data.LocationNames[1].Place, "Lake Town, MN");
    EXPECT_EQ(data.LocationNames[21].Call, "K21");
    EXPECT_EQ(data.LocationNames[21].Place, "Place 21");
}

// Empty lines after the last record (as editors leave them) or between records end nothing.
TEST_F(FunctionKeyFiles, EmptyLinesHoldNoRecord) {
    for (const char* ending : {"\r\n", "\r\n\r\n", "\n\n\n", "\r\n\r\n\r\n"}) {
        dir_.Write("FKEYS.VTL", std::string("1,\"ok\"\r\n\r\n2,\"two\"") + ending);
        dir_.Write("LOC.VTL", std::string("N0CALL,Home\r\n\r\nK1ABC,Away") + ending);
        // A fresh program for each ending, so that entries loaded in an earlier pass cannot make
        // this one succeed.
        Program program(sim_);
        program.paths.stationDir = dir_.Path();
        EXPECT_EQ(RaisedCode([&] { LoadFunctionKeys(program); }), 0);
        EXPECT_EQ(RaisedCode([&] { LoadLocations(program); }), 0);
        EXPECT_EQ(program.FunctionKeys.keyTexts[2], "two\r");
        EXPECT_EQ(program.FunctionKeys.LocationCount, 2);
        EXPECT_EQ(program.FunctionKeys.LocationNames[2].Place, "Away");
    }
}

TEST_F(FunctionKeyFiles, RecordCutShortRaisesReadPastEnd) {
    struct Case {
        const char* file;
        const char* contents;
        void (*load)(Program&);
    };
    const Case cases[] = {
        {"FKEYS.VTL", "1,\"ok\"\r\n2", LoadFunctionKeys},
        {"LOC.VTL", "N0CALL,Home\r\nK1ABC", LoadLocations},
    };
    for (const Case& c : cases) {
        dir_.Write(c.file, c.contents);
        EXPECT_EQ(RaisedCode([&] { c.load(program_); }), err::ReadPastEnd) << c.file;
    }
    // What was read before the fault stays; the cut record is not half taken.
    EXPECT_EQ(program_.FunctionKeys.keyTexts[1], "ok\r");
    EXPECT_EQ(program_.FunctionKeys.LocationCount, 1);
}

}  // namespace
}  // namespace vtl::test
