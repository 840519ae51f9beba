#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "aprs/Messages.h"
#include "support/Errors.h"
#include "tests/aprs/AprsFixture.h"

namespace vtl::test {
namespace {

class MessageFileTest : public AprsFixture {
protected:
    MessageFileTest() { program.ConnectLog[1] = "N0CALL-3 [06/12/97 10:15:02]\r"; }
    std::string Store(const std::string& line) {
        StoreMessage(program, line);
        return dir.Read("MSG.VTL");
    }
    // The clock of the fixture: 03-21-2000 15:30:12.
    static std::string HeaderAfterLineStart() {
        return std::string(14, ' ') + "03-21-2000" + std::string(4, ' ') + "15:30:12\r\n";
    }
    // The fixture's connect entry without its carriage return, 28 characters: the date goes
    // to the zone at column 43.
    static std::string Header() {
        return "N0CALL-3 [06/12/97 10:15:02]" + HeaderAfterLineStart();
    }
};

// The newest connect opens the header whatever the item's source; the date and the time start
// in the next print zones. The connect entry's own carriage return stays out of the header.
TEST_F(MessageFileTest, HeaderLineTakesTheNewestConnectAndTheZones) {
    const struct {
        const char* entry;
        std::string header;
    } cases[] = {
        // The connect entry's carriage return is not written into the header line.
        {"N0CALL-3 [06/12/97 10:15:02]\r",
         Header()},
        {"", HeaderAfterLineStart()},
        // As "//MSG" leaves it: without the carriage return the date moves on.
        {"W1AAA [06/12/97 10:15:02]", "W1AAA [06/12/97 10:15:02]   03-21-2000    15:30:12\r\n"},
        // Exactly one zone long: the next zone starts a whole zone further on.
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN" + std::string(14, ' ') + "03-21-2000    15:30:12\r\n"},
    };
    for (const auto& c : cases) {
        dir.Remove("MSG.VTL");
        program.ConnectLog[1] = c.entry;
        EXPECT_EQ(Store("W1AAA>APRS::N0CALL   :Hi{1\r"),
                  c.header + "W1AAA>APRS::N0CALL   :Hi{1\r\r\n")
            << c.entry;
    }
}

// Pieces of 80 characters, each a line of its own; the line's carriage return travels in the
// last piece. A piece of nothing but that carriage return is not written.
// `cat MSG.VTL` in a terminal must not obey a sender's control bytes: they are stored as the
// stand-in, one for one, the line's own carriage return kept.
TEST_F(MessageFileTest, ControlBytesOfTheMessageAreStoredVisibly) {
    program.ConnectLog[1] = "W1AAA\x1b[2J [06/12/97 10:15:02]\r";
    const std::string stored = Store("W1AAA>APRS::N0CALL   :\x1b]2;VTLPWN\x07\x9b" "31m{1\r");
    EXPECT_EQ(stored, "W1AAA?[2J [06/12/97 10:15:02]" + std::string(13, ' ') +
                          "03-21-2000    15:30:12\r\nW1AAA>APRS::N0CALL   :?]2;VTLPWN??31m{1\r\r\n");
}

TEST_F(MessageFileTest, LongLinesAreStoredInPiecesOfEighty) {
    auto text = [](int length) {
        std::string s;
        for (int i = 0; i < length; ++i) s += static_cast<char>('A' + i % 26);
        return s;
    };
    const struct {
        int length;  // characters before the carriage return
        std::string pieces;
    } cases[] = {
        {0, "\r\r\n"},
        {79, text(79) + "\r\r\n"},
        {80, text(80) + "\r\n"},
        {81, text(80) + "\r\n" + text(81).substr(80) + "\r\r\n"},
        {82, text(80) + "\r\n" + text(82).substr(80) + "\r\r\n"},
        {160, text(80) + "\r\n" + text(160).substr(80) + "\r\n"},
        {200, text(80) + "\r\n" + text(160).substr(80) + "\r\n" + text(200).substr(160) + "\r\r\n"},
    };
    for (const auto& c : cases) {
        dir.Remove("MSG.VTL");
        std::string file = Store(text(c.length) + "\r");
        std::string header = Header();
        ASSERT_EQ(file.substr(0, header.size()), header);
        EXPECT_EQ(file.substr(header.size()), c.pieces) << c.length;
    }
}

// A line cut before its carriage return keeps every character too.
TEST_F(MessageFileTest, LineWithoutItsCarriageReturnLosesNothing) {
    std::string line(81, 'X');
    std::string file = Store(line);
    EXPECT_EQ(file.substr(file.size() - 85), std::string(80, 'X') + "\r\nX\r\n");
}

TEST_F(MessageFileTest, ItemsAreAppendedToWhatTheFileHolds) {
    dir.Write("MSG.VTL", "older\r\n");
    Store("FIRST\r");
    SetClock(2000, 3, 22, 0, 0, 5);
    program.ConnectLog[1].clear();
    std::string file = Store("SECOND\r");
    EXPECT_EQ(file, "older\r\n" + Header() + "FIRST\r\r\n" +
                        std::string(14, ' ') + "03-22-2000    00:00:05\r\nSECOND\r\r\n");
}

// The mark on the header bar appears at once; the monitor's text window and cursor stay.
TEST_F(MessageFileTest, RedrawsTheStatusLineAndKeepsTheCursor) {
    program.MessageWaiting = 1;
    program.screen.SetTextWindow(1, 12);
    program.screen.MoveCursor(7, 33);
    Store("W1AAA>APRS::BLN1     :Net tonight\r");
    EXPECT_EQ(Row(13).substr(0, 8), " MSG    ");
    EXPECT_EQ(program.screen.WindowTop(), 1);
    EXPECT_EQ(program.screen.WindowBottom(), 12);
    EXPECT_EQ(program.screen.CursorRow(), 7);
    EXPECT_EQ(program.screen.CursorColumn(), 33);
}

// Any station can send bulletins: past 256 KiB the oldest lines go, at a line boundary.
TEST_F(MessageFileTest, FileKeepsItsNewestPartWithinTheBound) {
    std::string old;
    for (int i = 0; old.size() <= 256 * 1024; ++i) old += "old line " + std::to_string(i) + "\r\n";
    dir.Write("MSG.VTL", old);
    std::string file = Store("W1AAA>APRS::BLN1     :newest\r");
    EXPECT_LE(file.size(), 256u * 1024);
    EXPECT_GE(file.size(), 150u * 1024);
    EXPECT_TRUE(file.starts_with("old line ")) << file.substr(0, 40);
    EXPECT_TRUE(file.ends_with("W1AAA>APRS::BLN1     :newest\r\r\n"));
    EXPECT_NE(old.find(file.substr(0, file.find("N0CALL-3"))), std::string::npos);
}

TEST_F(MessageFileTest, UnwritableFileRaisesAnError) {
    std::filesystem::create_directory(dir.File("MSG.VTL"));
    EXPECT_NE(RaisedCode([&] { StoreMessage(program, "W1AAA>APRS::BLN1     :x\r"); }), 0);
}

}  // namespace
}  // namespace vtl::test
