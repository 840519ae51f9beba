#include "ui/BeaconDialog.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/aprs/AprsFixture.h"
#include "ui/BeaconCommands.h"

namespace vtl::test {
namespace {

TEST(BeaconIntervalFromEntry, MinutesToTheNearestMultipleOfFive) {
    const struct {
        const char* entry;
        int cycles;
    } cases[] = {{"0", 6}, {"", 6}, {"Q", 6}, {"3", 1}, {"5", 1}, {"7", 1},
                 {"8", 2}, {"12", 2}, {"13", 3}, {"30", 6}, {"999", 200}};
    for (const auto& c : cases) EXPECT_EQ(BeaconIntervalFromEntry(c.entry), c.cycles) << c.entry;
}

class BeaconDialogTest : public AprsFixture {
protected:
    BeaconDialogTest() {
        program.config.BeaconText = "OLD TEXT";
        program.screen.SetTextWindow();
    }
    void Type(std::initializer_list<std::string> keys) {
        for (const auto& key : keys) sim.TypeKeys(key);
    }
};

TEST_F(BeaconDialogTest, SwitchesOnWithTheIntervalAndAnUpperCaseComment) {
    program.HighLowTextMode = 1;
    Type({"1", "0", "\r", "n", "i", "c", "e", " ", "d", "a", "y", "\r"});

    BeaconDialog(program);

    EXPECT_EQ(program.BeaconOn, -1);
    EXPECT_EQ(program.BeaconInterval, 2);
    EXPECT_EQ(program.config.BeaconText, "NICE DAY");
    EXPECT_EQ(program.HighLowTextMode, 0);
    EXPECT_EQ(Row(7).substr(20, 33), "   Beacon interval =  10 minutes.");
    EXPECT_EQ(Row(8).substr(20, 19), "   BText Message   ");
    EXPECT_EQ(Row(9).substr(22, 31), "NICE DAY" + std::string(22, '.') + " ");
    EXPECT_EQ(Row(10).substr(23, 29), "(No more than 30 characters.)");
    EXPECT_EQ(CellAt(program.screen.Cells(), 7, 21).attr, 112);  // black on light grey
}

// The dialog and the status row show at most 999 minutes: an entry that would round past it
// is asked again, and one below five minutes is said to be the shortest.
TEST_F(BeaconDialogTest, IntervalIsWhatThePicturesCanShow) {
    const struct {
        std::vector<std::string> keys;  // the interval field's, then an empty comment
        int cycles;
        const char* row7;
    } cases[] = {
        {{"9", "9", "9", "9", "9", "5"}, 199, "   Beacon interval = 995 minutes."},
        {{"9", "9", "8", "9", "9", "9", "1", "0", "\r"}, 2, "   Beacon interval =  10 minutes."},
        {{"9", "9", "7"}, 199, "   Beacon interval = 995 minutes."},
        {{"3", "\r"}, 1, "   Shortest interval:   5 minutes."},
        {{"5", "\r"}, 1, "   Beacon interval =   5 minutes."},
        {{"0", "\r"}, 6, "   Beacon interval =  30 minutes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row7);
        program.BeaconOn = 0;
        program.screen.SetTextWindow();
        program.screen.ClearWindow();
        for (const auto& key : c.keys) sim.TypeKeys(key);
        sim.TypeKeys("\r");
        BeaconDialog(program);
        EXPECT_EQ(program.BeaconInterval, c.cycles);
        EXPECT_EQ(Row(7).substr(20, std::string(c.row7).size()), c.row7);
        EXPECT_EQ(Row(24).substr(0, 17),
                  "  BEACON " + FormatPicture("### min.", 5 * c.cycles));
        EXPECT_EQ(sim.PollKey(), "");  // every key was read by the dialog
    }
    // The refusal says why, with the field open again and empty.
    program.BeaconOn = 0;
    program.screen.SetTextWindow();
    Type({"9", "9", "9", "\x1b"});
    BeaconDialog(program);
    EXPECT_EQ(Row(10).substr(23, 22), "(At most 995 minutes.)");
    EXPECT_EQ(Row(7).substr(20, 29), "   Enter BEACON interval:    ");
}

// Esc (or Alt+Q) in either field leaves the switch, the interval and the comment as they were;
// a character outside a field's set is ignored and the field stays open.
TEST_F(BeaconDialogTest, EscInEitherFieldChangesNothingAndRefusedKeysAreIgnored) {
    const std::string altQ("\0\x10", 2);
    const struct {
        std::vector<std::string> keys;
        int beaconOn, interval;
        const char* text;
    } cases[] = {
        {{"\x1b"}, 0, 0, "OLD TEXT"},
        {{"1", "\x1b"}, 0, 0, "OLD TEXT"},
        {{altQ}, 0, 0, "OLD TEXT"},
        {{"1", "0", "\r", "\x1b"}, 0, 0, "OLD TEXT"},
        {{"1", "0", "\r", "n", "e", "w", "\x1b"}, 0, 0, "OLD TEXT"},
        {{"1", "0", "\r", altQ}, 0, 0, "OLD TEXT"},
        {{"x", "1", "q", "5", "\r", "o", "~", "k", "\r"}, -1, 3, "OK"},
    };
    for (const auto& c : cases) {
        program.BeaconOn = 0;
        program.BeaconInterval = 0;
        program.config.BeaconText = "OLD TEXT";
        program.HighLowTextMode = 1;
        program.screen.SetTextWindow();
        for (const auto& key : c.keys) sim.TypeKeys(key);
        BeaconDialog(program);
        EXPECT_EQ(program.BeaconOn, c.beaconOn) << c.keys.size();
        EXPECT_EQ(program.BeaconInterval, c.interval) << c.keys.size();
        EXPECT_EQ(program.config.BeaconText, c.text) << c.keys.size();
        EXPECT_EQ(program.HighLowTextMode, c.beaconOn == 0 ? 1 : 0) << c.keys.size();
        EXPECT_EQ(sim.PollKey(), "") << c.keys.size();  // the dialog read every key
        EXPECT_EQ(Sent(), "");
    }
}

TEST_F(BeaconDialogTest, HighLowCommentKeepsItsMode) {
    program.HighLowTextMode = 1;
    Type({"5", "\r", "h", "+", "l", "\r"});
    BeaconDialog(program);
    EXPECT_EQ(program.config.BeaconText, "H+L");
    EXPECT_EQ(program.HighLowTextMode, 1);
}

TEST_F(BeaconDialogTest, CommentCharactersOutsideTheSetAreIgnored) {
    Type({"\r", "a", ":", "\"", "~", "b", "\r"});
    BeaconDialog(program);
    EXPECT_EQ(program.BeaconInterval, 6);
    EXPECT_EQ(program.config.BeaconText, "AB");
}

// An update that falls due in the middle of the dialog ends both fields: the digits typed so
// far make the interval, and the comment in use is not replaced by an answer never given.
TEST_F(BeaconDialogTest, UpdateFallingDueKeepsTheCommentInUse) {
    program.HighLowTextMode = 1;
    UpdateDueIn(60);
    Type({"1", "2"});
    BeaconDialog(program);
    EXPECT_EQ(program.BeaconInterval, 2);
    EXPECT_EQ(program.config.BeaconText, "OLD TEXT");
    EXPECT_EQ(program.HighLowTextMode, 1);
    EXPECT_EQ(program.BeaconOn, -1);
}

TEST_F(BeaconDialogTest, AltBSwitchesAnActiveBeaconOffWithoutAsking) {
    program.BeaconOn = -1;
    program.BeaconInterval = 4;
    program.BeaconCycleCount = 2;
    program.screen.SetTextWindow(15, 22);
    program.screen.MoveCursor(18, 7);
    program.keyText = std::string("\0\x30", 2);
    sim.TypeKeys("5");

    CommandBeaconOnOff(program);

    EXPECT_EQ(program.BeaconOn, 0);
    EXPECT_EQ(program.BeaconInterval, 0);
    EXPECT_EQ(program.BeaconCycleCount, 2);
    EXPECT_TRUE(program.keyText.empty());
    EXPECT_EQ(program.screen.CursorRow(), 18);
    EXPECT_EQ(program.screen.CursorColumn(), 7);
    EXPECT_EQ(program.platform.PollKey(), "5");  // no dialog read it
}

TEST_F(BeaconDialogTest, AltBWithTheBeaconOffAsksAndRestoresTheScreen) {
    program.screen.PrintAt(7, 1, "under the window");
    const std::string before = Row(7);
    program.screen.SetTextWindow(15, 22);
    program.screen.MoveCursor(16, 3);
    program.BeaconCycleCount = 2;
    program.keyText = std::string("\0\x30", 2);
    Type({"1", "5", "\r", "w", "x", "\r"});

    CommandBeaconOnOff(program);

    EXPECT_EQ(program.BeaconOn, -1);
    EXPECT_EQ(program.BeaconInterval, 3);
    EXPECT_EQ(program.BeaconCycleCount, 2);
    EXPECT_EQ(program.config.BeaconText, "WX");
    EXPECT_EQ(Row(7), before);
    EXPECT_TRUE(program.keyText.empty());
    EXPECT_EQ(program.screen.CursorRow(), 16);
    EXPECT_EQ(program.screen.CursorColumn(), 3);
}

}  // namespace
}  // namespace vtl::test
