/*
 * Checks a clock that draws itself into fixed screen cells from a platform tick hook. ClockSetup
 * fixes form, place, colour and interval, ClockSwitch installs or removes the hook, and each
 * FireTick stands in for a timer tick that reads the local clock and writes the text. The fake
 * platform holds the time, the cells and the hook, so a test sets a time, fires a tick and reads
 * the cells back. The cells start as 'x', which shows both what was drawn and what was left alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/LocalClock.h"
#include "screen/ScreenClock.h"
#include "tests/ui/FakePlatform.h"

namespace vtl {
namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform_.Cells().fill(Cell{'x', 0x4E});
        platform_.SetLocalTime(9, 5, 0);
    }
    // The program's own set-up: 12-hour form with seconds, row 14, columns 71-80.
    void StandardSetup() { clock_.ClockSetup({.row = 14, .column = 71, .attribute = 112}); }
    // Rows and columns count from 1 as on the screen, hence the column - 1 for the string index.
    std::string Text(int row, int column, int width) const {
        return RowBytes(platform_.Cells(), row).substr(column - 1, width);
    }

    // The order of these members matters: the screen and local clock are built on the platform,
    // and the clock on both. Destruction runs in reverse, so clock_ can still reach the platform
    // when it switches itself off.
    test::FakePlatform platform_;
    Screen screen_{platform_};
    LocalClock localClock_{platform_};
    ScreenClock clock_{screen_, localClock_};
};

TEST_F(ClockTest, TwelveHourTextsAroundNoonAndMidnight) {
    StandardSetup();
    struct Case {
        int hour, minute, second;
        const char* text;
    };
    // Hours 0 and 12 both read as 12, and only the suffix tells them apart. A one-digit hour gets
    // a leading blank, so the text stays ten characters wide and overwrites the previous one
    // completely.
    for (Case c : {Case{23, 59, 59, "11:59:59pm"}, Case{0, 0, 0, "12:00:00am"},
                   Case{0, 0, 7, "12:00:07am"}, Case{9, 5, 0, " 9:05:00am"},
                   Case{11, 59, 59, "11:59:59am"}, Case{12, 0, 0, "12:00:00pm"},
                   Case{13, 7, 45, " 1:07:45pm"}, Case{10, 0, 0, "10:00:00am"}}) {
        EXPECT_EQ(clock_.ClockText(c.hour, c.minute, c.second), c.text);
    }
}

TEST_F(ClockTest, FormatsSetTheWidth) {
    struct Case {
        bool twentyFourHour, seconds;
        int hour;
        const char* text;
    };
    // The widths are 10, 8, 8, 8, 7 and 5 characters. In the 24-hour form midnight reads " 0", not
    // 12.
    for (Case c : {Case{false, true, 15, " 3:07:45pm"}, Case{true, true, 15, "15:07:45"},
                   Case{true, true, 9, " 9:07:45"}, Case{true, true, 0, " 0:07:45"},
                   Case{false, false, 15, " 3:07pm"}, Case{true, false, 15, "15:07"}}) {
        SCOPED_TRACE(c.text);
        // The cells must be refilled for each case. The first clock leaves blanks in columns
        // 30-39, so the eight-character one after it would find a blank instead of 'x' in column
        // 38.
        SetUp();
        clock_.ClockSetup({.twentyFourHour = c.twentyFourHour, .seconds = c.seconds, .row = 5, .column = 30});
        EXPECT_EQ(clock_.ClockText(c.hour, 7, 45), c.text);
        platform_.SetLocalTime(c.hour, 7, 45);
        clock_.ClockSwitch(true);
        platform_.FireTick();
        std::string shown = c.text;
        // One column more than the text is read, so the closing 'x' proves that nothing was drawn
        // past its end.
        EXPECT_EQ(Text(5, 30, static_cast<int>(shown.size()) + 1), shown + "x");
        EXPECT_EQ(Text(5, 29, 1), "x");
        clock_.ClockSwitch(false);
        EXPECT_EQ(Text(5, 30, static_cast<int>(shown.size()) + 1),
                  std::string(shown.size(), ' ') + "x");
    }
}

TEST_F(ClockTest, IntervalIsKeptWithinOneTo255Ticks) {
    struct Case {
        int given, used;
    };
    // Zero selects the default of 9 ticks, while values above 255 are cut to 255.
    for (Case c : {Case{0, 9}, Case{1, 1}, Case{9, 9}, Case{255, 255}, Case{256, 255},
                   Case{1000, 255}}) {
        SCOPED_TRACE(c.given);
        clock_.ClockSetup({.interval = c.given});
        clock_.ClockSwitch(true);
        EXPECT_EQ(platform_.TickInterval(), c.used);
        clock_.ClockSwitch(false);
    }
}

TEST_F(ClockTest, RowAndColumnZeroPlaceTheClockOnTheTopRow) {
    clock_.ClockSetup({.row = 0, .column = 0});
    clock_.ClockSwitch(true);
    platform_.FireTick();
    // The text is placed from the right: ten characters fill columns 70-79 and leave column 80
    // free. The short form below also ends in column 79, starting at 75.
    EXPECT_EQ(Text(1, 69, 12), "x 9:05:00amx");
    clock_.ClockSwitch(false);

    // Without a refill, the blanks of the wider clock would stand in column 74, where an 'x' is
    // expected.
    SetUp();
    clock_.ClockSetup({.twentyFourHour = true, .seconds = false, .row = 0, .column = 0});
    clock_.ClockSwitch(true);
    platform_.FireTick();
    EXPECT_EQ(Text(1, 74, 7), "x 9:05x");
}

TEST_F(ClockTest, HookDrawsTheProgramsLocalTimeWithoutTouchingTheCursor) {
    StandardSetup();
    screen_.SetTextWindow(15, 22);
    screen_.SetColors(7, 0);
    screen_.PrintAt(20, 80, "c");  // a pending wrap
    clock_.ClockSwitch(true);
    EXPECT_TRUE(clock_.Active());
    EXPECT_TRUE(platform_.HasTickHook());
    EXPECT_EQ(Text(14, 71, 10), std::string(10, 'x'));  // nothing before the first tick

    platform_.FireTick();
    EXPECT_EQ(Text(14, 70, 11), "x 9:05:00am");
    for (int column = 71; column <= 80; ++column)
        EXPECT_EQ(CellAt(platform_.Cells(), 14, column).attr, 112) << column;
    EXPECT_EQ(screen_.CursorRow(), 20);
    // Column 81 means the wrap after the "c" is still pending. A hook that moved the cursor and
    // put it back would lose that state.
    EXPECT_EQ(screen_.Column(), 81);
    EXPECT_EQ(screen_.Attribute(), 7);

    platform_.SetLocalTime(23, 59, 59);
    platform_.FireTick();
    EXPECT_EQ(Text(14, 71, 10), "11:59:59pm");
    platform_.SetLocalTime(0, 0, 3);
    platform_.FireTick();
    EXPECT_EQ(Text(14, 71, 10), "12:00:03am");

    // The program's own time, offset included, not the system's.
    localClock_.SetTime(TimeParts{13, 7, 45});
    // The platform still says 0:00:03, so a clock that read it directly would not show 1:07:45pm.
    platform_.FireTick();
    EXPECT_EQ(Text(14, 71, 10), " 1:07:45pm");
}

TEST_F(ClockTest, SwitchingOffRemovesTheHookAndLeavesBlanks) {
    StandardSetup();
    clock_.ClockSwitch(true);
    platform_.FireTick();
    clock_.ClockSwitch(false);
    EXPECT_FALSE(clock_.Active());
    EXPECT_FALSE(platform_.HasTickHook());
    EXPECT_EQ(Text(14, 70, 11), "x          ");
    for (int column = 71; column <= 80; ++column)
        EXPECT_EQ(CellAt(platform_.Cells(), 14, column).attr, 112) << column;
}

TEST_F(ClockTest, RepeatedSwitchesChangeNothing) {
    StandardSetup();
    clock_.ClockSwitch(false);  // never on: no hook call, cells untouched
    EXPECT_EQ(platform_.SetTickHookCalls(), 0);
    EXPECT_EQ(Text(14, 71, 10), std::string(10, 'x'));

    clock_.ClockSwitch(true);
    clock_.ClockSwitch(true);
    EXPECT_EQ(platform_.SetTickHookCalls(), 1);
    clock_.ClockSwitch(false);
    // The marked cell shows whether a second switch-off blanks the area again. The expected two
    // hook calls are one to install and one to remove.
    CellAt(platform_.Cells(), 14, 75) = Cell{'w', 0x1F};
    clock_.ClockSwitch(false);
    EXPECT_EQ(platform_.SetTickHookCalls(), 2);
    EXPECT_EQ(CellAt(platform_.Cells(), 14, 75), (Cell{'w', 0x1F}));
}

TEST_F(ClockTest, DestroyingAnActiveClockSwitchesItOff) {
    {
        // This clock lives in its own block so that its destructor runs before the checks. A hook
        // left installed would point to an object that is gone.
        ScreenClock clock(screen_, localClock_);
        clock.ClockSetup({.row = 14, .column = 71, .attribute = 112});
        clock.ClockSwitch(true);
        platform_.FireTick();
        EXPECT_EQ(Text(14, 71, 10), " 9:05:00am");
    }
    EXPECT_FALSE(platform_.HasTickHook());
    EXPECT_EQ(Text(14, 71, 10), std::string(10, ' '));
}

}  // namespace
}  // namespace vtl
