// The bars and status rows of the main screen, cell by cell.
#include <gtest/gtest.h>

#include "program/StatusLine.h"
#include "tests/station/ExpectedRow.h"
#include "tests/station/WeatherFixture.h"

namespace vtl {
namespace {

using test::BlackOnGrey;
using test::ExpectedRow;
using test::FullBlock;
using test::GreyOnBlue;

// The headings start at column 9, behind eight columns that hold either " MSG    " or blanks.
// Together the two parts take 67 columns, so the expected row keeps the bar's blocks from column
// 68 on.
const std::string MphHeader = "  WIND (MPH)   TEMP/CHILL   BAROM   HUMID    RAIN     DEWPT";
const std::string KphHeader = "  WIND (KPH)   TEMP/CHILL   BAROM   HUMID    RAIN     DEWPT";

class PanelStatusLineTest : public test::WeatherFixture {
protected:
    // An expected row starts as a background of one character and attribute; Put lays text over it
    // from a column counted from 1, and Check compares the result with a row of the screen.
    ExpectedRow Bar() const { return ExpectedRow(FullBlock[0], GreyOnBlue); }
    ExpectedRow Plain() const { return ExpectedRow(' ', GreyOnBlue); }
};

// The beacon interval counts in steps of five minutes: 6 is shown as "30 min.".
TEST_F(PanelStatusLineTest, EverythingOnWithAMessageWaiting) {
    program.MessageWaiting = 1;
    program.BeaconOn = -1;
    program.BeaconInterval = 6;
    program.BeaconLogOn = -1;
    program.WxNodeOff = -1;
    program.AccessCount = 3;
    program.LastAccessTime = "13:45:12";
    DrawStatusLine(program);

    const CellGrid& cells = sim.Cells();
    Bar().Put(1, " MSG    " + MphHeader, BlackOnGrey).Check(cells, 13);
    Bar().Check(cells, 14);
    ExpectedRow(' ', BlackOnGrey).Check(cells, 23);
    Plain()
        .Put(1, "  BEACON  30 min.", GreyOnBlue)
        .Put(34, "*", GreyOnBlue)
        .Put(68, "WxNODE OFF", GreyOnBlue)
        .Check(cells, 24);
    // The last text has 19 characters and starts at column 62, so it ends exactly in column 80,
    // the last cell of the screen.
    Plain()
        .Put(1, "Ventrolo Q7 ver 5.5", GreyOnBlue)
        .Put(25, "Accesses: 3  Last at 13:45:12", GreyOnBlue)
        .Put(62, "Press ALT+q to quit", GreyOnBlue)
        .Check(cells, 25);

    // Drawing leaves the text window at rows 15 to 22, between the bars, with the cursor in its
    // first cell, so later output starts there.
    Screen& screen = program.screen;
    EXPECT_EQ(screen.WindowTop(), 15);
    EXPECT_EQ(screen.WindowBottom(), 22);
    EXPECT_EQ(screen.CursorRow(), 15);
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(screen.Attribute(), GreyOnBlue);
    // Writing the last cell of row 25 did not scroll the screen.
    Bar().Put(1, " MSG    " + MphHeader, BlackOnGrey).Check(cells, 13);
}

// The headings are read before this test draws anything, so it relies on the fixture having drawn
// the bars in mph. find() counts from 0: position 10 is column 11.
TEST_F(PanelStatusLineTest, HeadingsStandAtTheirColumns) {
    std::string row = Row(13);
    EXPECT_EQ(row.find("WIND"), 10u);
    EXPECT_EQ(row.find("TEMP"), 23u);
    EXPECT_EQ(row.find("BAROM"), 36u);
    EXPECT_EQ(row.find("HUMID"), 44u);
    EXPECT_EQ(row.find("RAIN"), 53u);
    EXPECT_EQ(row.find("DEWPT"), 62u);

    // The metric screen has its values in the same columns.
    program.ShowFahrenheit = 0;
    DrawStatusLine(program);
    row = Row(13);
    EXPECT_EQ(row.find("(KPH)"), 15u);
    EXPECT_EQ(row.find("RAIN"), 53u);
    EXPECT_EQ(row.find("DEWPT"), 62u);
}

TEST_F(PanelStatusLineTest, EverythingOffInKilometres) {
    program.ShowFahrenheit = 0;
    program.BeaconOn = -1;
    program.BeaconInterval = 6;
    DrawStatusLine(program);
    program.BeaconOn = 0;  // the shorter text of the beacon on is overwritten
    DrawStatusLine(program);

    const CellGrid& cells = sim.Cells();
    Bar().Put(1, std::string(8, ' ') + KphHeader, BlackOnGrey).Check(cells, 13);
    // The text is padded to 20 columns, while "  BEACON  30 min." from the first drawing has 17,
    // so nothing of it remains behind "OFF".
    Plain()
        .Put(1, "  BEACON OFF        ", GreyOnBlue)
        .Put(68, "WxNODE  ON", GreyOnBlue)
        .Check(cells, 24);
    Plain()
        .Put(1, "Ventrolo Q7 ver 5.5", GreyOnBlue)
        .Put(25, "Accesses: 0  Last at ", GreyOnBlue)
        .Put(62, "Press ALT+q to quit", GreyOnBlue)
        .Check(cells, 25);
}

// The text window is reset before the clear, because the window of rows 15 to 22 would keep the
// bars out of it. What is checked afterwards was therefore drawn in monitor mode, where row 24
// names the mode in place of the beacon.
TEST_F(PanelStatusLineTest, MonitorModeStillDrawsTheBars) {
    program.ReceiveOnlyMode = 1;
    program.screen.SetTextWindow();
    program.screen.ClearWindow();
    DrawStatusLine(program);

    const CellGrid& cells = sim.Cells();
    Bar().Put(1, std::string(8, ' ') + MphHeader, BlackOnGrey).Check(cells, 13);
    Bar().Check(cells, 14);
    ExpectedRow(' ', BlackOnGrey).Check(cells, 23);
    Plain()
        .Put(1, "MONITOR MODE", GreyOnBlue)
        .Put(68, "WxNODE  ON", GreyOnBlue)
        .Check(cells, 24);
}

}  // namespace
}  // namespace vtl
