/*
 * Checks how a list of items becomes a line with columns, tab stops and zones. The sinks pass
 * their text to a callback that collects it in a string, so both the exact characters and the line
 * ending can be compared.
 */
#include "util/Output.h"

#include <gtest/gtest.h>

namespace vtl {
namespace {

class OutputTest : public ::testing::Test {
protected:
    std::string written_;
    WriterSink file_{[this](const std::string& text) { written_ += text; }, "\r\n"};
};

TEST_F(OutputTest, NumbersCarryTheirValueTextAndABlank) {
    PrintItems(file_, {"T=", 5, -5, 2.5f, 0.5, "|"});
    EXPECT_EQ(written_, "T= 5 -5  2.5  .5 |\r\n");
}

TEST_F(OutputTest, TabMovesToTheColumnOrToTheNextLine) {
    // After x the next column is 6, so Tab 6 adds nothing; after y column 3 has passed and a new
    // line starts.
    PrintItems(file_, {"ab", Tab{5}, "x", Tab{6}, "y", Tab{3}, "z"});
    EXPECT_EQ(written_, "ab  xy\r\n  z\r\n");
}

TEST_F(OutputTest, ZonesAreFourteenColumns) {
    PrintItems(file_, {"a", Zone{}, "b", Zone{}, Zone{}, "c"});
    EXPECT_EQ(written_, "a" + std::string(13, ' ') + "b" + std::string(13 + 14, ' ') + "c\r\n");

    written_.clear();
    // The dashes fill columns 15 to 27, leaving one blank before the zone at 29.
    PrintItems(file_, {Zone{}, std::string(13, '-'), Zone{}, "x"});
    EXPECT_EQ(written_, std::string(14, ' ') + std::string(13, '-') + " x\r\n");
}

TEST_F(OutputTest, JoinKeepsTheLineAndItsColumn) {
    PrintItems(file_, {"abc"}, LineEnd::Join);
    EXPECT_EQ(file_.Column(), 4);
    PrintItems(file_, {Tab{6}, "d"});
    EXPECT_EQ(written_, "abc  d\r\n");
    EXPECT_EQ(file_.Column(), 1);
}

TEST_F(OutputTest, EmptyListEndsTheLine) {
    PrintItems(file_, {});
    EXPECT_EQ(written_, "\r\n");
}

TEST(WriterSinkTest, SerialPortLinesEndWithCarriageReturn) {
    std::string sent;
    WriterSink port([&](const std::string& text) { sent += text; }, "\r");
    PrintItems(port, {"WX", Tab{4}, 42});
    // The carriage return inside the text restarts the column count, so y is in column 1 and Tab 3
    // adds one blank.
    PrintItems(port, {"x\ry", Tab{3}, "z"});
    EXPECT_EQ(sent, "WX  42 \rx\ry z\r");
}

}  // namespace
}  // namespace vtl
