/*
 * Checks //TIME, which sets the program's clock from six digits of time and, optionally, six of
 * date. Setting it also reopens the weather log with a fresh header and works out when the next
 * update is due, so the tests follow the clock, the log's size and the update fields together.
 * Invalid entries leave the clock alone yet still do this follow-up work, while a query with a
 * question mark does neither.
 */
#include <gtest/gtest.h>

#include <string>

#include "WxNodeFixture.h"
#include "records/LogFields.h"
#include "support/Errors.h"
#include "util/DateTimeText.h"

namespace vtl {
namespace {

using test::Lines;

class TimeCommand : public test::WxNodeFixture {
protected:
    std::string Clock() const {
        LocalTime t = program.clock.Now();
        return DateText(t) + " " + TimeText(t);
    }
    // Counts headers by file size, which holds because these tests write nothing else to the log;
    // a data record would upset the count.
    std::size_t LogHeaders() const { return rig.dir.Read("WX.LOG").size() / LogHeaderSize; }
    // Seconds until the next update is due, by the time of day.
    double UpdateDueIn() const {
        // Base and clock are both seconds of the day, so the result makes sense only until the
        // clock passes midnight.
        return program.UpdateBase + program.UpdateDelay -
               program.clock.Now().SecondsSinceMidnight();
    }
};

TEST_F(TimeCommand, SetsTheTimeAndKeepsTheDate) {
    // The platform's own clock is read before and after, to show that the command does not touch
    // it.
    std::int64_t systemBefore = rig.sim.RealNow().seconds;
    EXPECT_EQ(Command("//TIME 134500"),
              (Lines{"12-31-1997    13:45:00", "By N0CALL-3 [06/12/97 10:15:02]"}));
    EXPECT_EQ(Clock(), "12-31-1997 13:45:00");
    EXPECT_EQ(rig.sim.RealNow().seconds, systemBefore);  // only the program's offset moved
}

TEST_F(TimeCommand, SetsTheDateWithSixMoreDigits) {
    // The digits are hour, minute, second, month, day and year, two each: 122196 is December 21,
    // 1996.
    EXPECT_EQ(Command("//TIME 134500122196").front(), "12-21-1996    13:45:00");
    EXPECT_EQ(Clock(), "12-21-1996 13:45:00");
}

TEST_F(TimeCommand, ReopensTheLogWithAHeaderAndRealignsTheUpdate) {
    // A last minute digit below 5 counts towards 5, the others towards 10. For 13:47:17 that is
    // (10 - 7) x 60 = 180, less 8.5 = 171.5. Halves go to the even neighbour, so 171.5 becomes 172
    // but 170.5 becomes 170.
    struct Case {
        const char* line;
        int delay;  // u = last minute digit, s = seconds: (5 or 10 - u) x 60 - s / 2, to even
    } cases[] = {
        {"//TIME 134500", 300},  // u 5, s 0
        {"//TIME 134717", 172},  // 180 - 8.5 = 171.5
        {"//TIME 134719", 170},  // 180 - 9.5 = 170.5
        {"//TIME 090259", 150},  // 180 - 29.5 = 150.5
        {"//TIME 000000", 300},
    };
    std::size_t headers = 0;
    for (const Case& c : cases) {
        Command(c.line);
        EXPECT_EQ(program.LogFileOpen, 1) << c.line;
        // The count grows by one per command, so the log is added to at each reopening and not
        // started over.
        EXPECT_EQ(LogHeaders(), ++headers) << c.line;
        EXPECT_EQ(program.UpdateDelay, c.delay) << c.line;
        EXPECT_EQ(program.UpdateBase, static_cast<long>(program.clock.Now().SecondsSinceMidnight()))
            << c.line;
        EXPECT_NEAR(UpdateDueIn(), c.delay, 0.01) << c.line;
    }
}

TEST_F(TimeCommand, InvalidEntryLeavesTheClockButStillRealigns) {
    for (const char* line : {"//TIME 1345", "//TIME 13:45:00", "//TIME", "//TIME 12345X"}) {
        EXPECT_EQ(Command(line), Lines{"Invalid Entry"}) << line;
        EXPECT_EQ(Clock(), "12-31-1997 14:05:00") << line;
    }
    // One header for each of the four refused entries.
    EXPECT_EQ(LogHeaders(), 4u);
    // The unchanged clock has last minute digit 5, hence (10 - 5) x 60 = 300.
    EXPECT_EQ(program.UpdateDelay, 300);  // 14:05:00
}

TEST_F(TimeCommand, QueryOnlyReportsTheClocks) {
    EXPECT_EQ(Command("//TIME 120000?"),
              (Lines{"ULTIMETER TIME IS  13 : 45 ", "DOS time is 14:05:00"}));
    EXPECT_EQ(Clock(), "12-31-1997 14:05:00");
    EXPECT_FALSE(rig.dir.Exists("WX.LOG"));
    // Still the starting value: a query must not move the next update.
    EXPECT_EQ(program.UpdateDelay, 0);
}

TEST_F(TimeCommand, OnlyTheCapitalCommandSetsTheClock) {
    EXPECT_EQ(Command("//time 120000"), Lines{});
    EXPECT_EQ(Clock(), "12-31-1997 14:05:00");
    // Found anywhere in the line as received.
    EXPECT_EQ(Command("set it //TIME 120000").front(), "12-31-1997    12:00:00");
}

// Two-digit years: 80-99 are 19yy, 00-79 20yy. Every refused setting is answered.
TEST_F(TimeCommand, YearsOfBothCenturiesAndRefusedSettings) {
    // The clock text is null for refused cases, so `refused` has to be tested before it is
    // compared.
    struct Case {
        const char* line;
        const char* clock;  // after the command
        bool refused;
    } cases[] = {
        {"//TIME 014500122126", "12-21-2026 01:45:00", false},
        {"//TIME 014500010100", "01-01-2000 01:45:00", false},
        {"//TIME 014500123179", "12-31-2079 01:45:00", false},
        {"//TIME 014500010180", "01-01-1980 01:45:00", false},
        {"//TIME 014500122199", "12-21-1999 01:45:00", false},
        {"//TIME 256100", nullptr, true},           // hour 25, minute 61
        {"//TIME 101010139996", nullptr, true},     // month 13
        {"//TIME 101010023097", nullptr, true},     // February 30
        {"//TIME 1010101231X7", nullptr, true},     // a letter in the year
    };
    for (const Case& c : cases) {
        // Read afresh for each case, because every accepted setting leaves its time behind for the
        // next one.
        std::string before = Clock();
        Lines reply;
        EXPECT_EQ(test::RaisedCode([&] { reply = Command(c.line); }), 0) << c.line;
        if (c.refused) {
            EXPECT_EQ(reply, Lines{"Invalid Entry"}) << c.line;
            EXPECT_EQ(Clock(), before) << c.line;
        } else {
            ASSERT_FALSE(reply.empty()) << c.line;
            EXPECT_EQ(Clock(), c.clock) << c.line;
        }
    }
}

}  // namespace
}  // namespace vtl
