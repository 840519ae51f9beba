/*
 * Checks a local clock that adds an offset of its own to the platform's wall clock and shows the
 * sum in the zone of TZ. Setting the time or date changes that offset alone, so later movement of
 * the wall clock still shows through. Most cases run on a simulated platform whose time moves only
 * when told to, which makes exact seconds testable.
 */
#include "platform/LocalClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/PosixPlatform.h"
#include "platform/SimPlatform.h"
#include "support/Errors.h"
#include "util/Error.h"

namespace vtl {
namespace {

using test::RaisedCode;

// Runs each test in a time zone of its choosing and puts the old one back.
class LocalClockTest : public ::testing::Test {
protected:
    void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        // The C library may keep the old zone until tzset reads the changed variable.
        tzset();
    }
    void TearDown() override {
        // A variable that was not set before is removed again, not left behind as an empty one.
        if (hadZone_) {
            setenv("TZ", oldZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // Declared before oldZone_, whose initialiser reads it so that a null pointer never reaches
    // the string. The value is copied because setenv may overwrite the one getenv points to.
    bool hadZone_ = std::getenv("TZ") != nullptr;
    std::string oldZone_ = hadZone_ ? std::getenv("TZ") : "";
    SimPlatform sim_;  // 2000-01-01 00:00:00 UTC
    LocalClock clock_{sim_};
};

TEST_F(LocalClockTest, FollowsTheWallClockInTheLocalZone) {
    UseZone("UTC0");
    sim_.Advance(3661.5);
    const LocalTime now = clock_.Now();
    EXPECT_EQ(DateText(now), "01-01-2000");
    EXPECT_EQ(TimeText(now), "01:01:01");
    EXPECT_DOUBLE_EQ(now.fraction, 0.5);
    EXPECT_EQ(now.weekday, 6);  // a Saturday
    UseZone("EST5EDT,M3.2.0,M11.1.0");
    // 01:01:01 UTC less five hours is 20:01:01 on the day before, so the date and year change too.
    EXPECT_EQ(DateText(clock_.Now()), "12-31-1999");
    EXPECT_EQ(TimeText(clock_.Now()), "20:01:01");
}

TEST_F(LocalClockTest, SetTimeMovesOnlyTheOffset) {
    UseZone("UTC0");
    sim_.Advance(0.75);
    SetTimeText(clock_, "13:05:09");
    EXPECT_EQ(TimeText(clock_.Now()), "13:05:09");
    EXPECT_DOUBLE_EQ(clock_.Now().fraction, 0.0);
    EXPECT_EQ(DateText(clock_.Now()), "01-01-2000");
    EXPECT_EQ(sim_.RealNow().seconds, 946684800);  // the system clock is untouched
    // The wall clock stands at 0.75 s, so reaching 13:05:09.0 takes 47108.25 s. The whole part is
    // 47108, hence 8 seconds here and not 9.
    EXPECT_EQ(clock_.OffsetSeconds(), 13 * 3600 + 5 * 60 + 8);
    sim_.Advance(10.0);
    EXPECT_EQ(TimeText(clock_.Now()), "13:05:19");
}

// A time set by the operator is local time; the UTC instant follows it through the zone.
TEST_F(LocalClockTest, UtcFollowsTheSetLocalTime) {
    UseZone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(clock_.UtcNow(), 946684800);
    sim_.Advance(0.75);
    SetTimeText(clock_, "20:30:00");  // 12-31-1999, five hours behind UTC
    // The start is 19:00 local time, so 20:30 lies 90 minutes later.
    EXPECT_EQ(clock_.UtcNow(), 946684800 + 90 * 60);
    SetDateText(clock_, "07-04-2026");  // summer: four hours
    // 20:30 in summer time is 00:30 UTC on 07-05-2026.
    EXPECT_EQ(clock_.UtcNow(), 1783211400);
}

TEST_F(LocalClockTest, SetDateKeepsTheTimeOfDayAcrossDaylightSaving) {
    UseZone("EST5EDT,M3.2.0,M11.1.0");  // the start is 1999-12-31 19:00 EST
    // 19:00 is midnight UTC in winter but 23:00 UTC in July, so the offset must be an hour short
    // of whole days to keep the time of day.
    SetDateText(clock_, "07-04-2000");
    EXPECT_EQ(DateText(clock_.Now()), "07-04-2000");
    EXPECT_EQ(TimeText(clock_.Now()), "19:00:00");
    SetTimeText(clock_, "23:59:59");
    sim_.Advance(1.0);
    EXPECT_EQ(DateText(clock_.Now()), "07-05-2000");
    EXPECT_EQ(TimeText(clock_.Now()), "00:00:00");
}

TEST_F(LocalClockTest, WallClockJumpsShowThroughTheOffset) {
    UseZone("UTC0");
    SetTimeText(clock_, "12:00:00");
    sim_.JumpWallClock(-60);
    EXPECT_EQ(TimeText(clock_.Now()), "11:59:00");
}

TEST_F(LocalClockTest, ImpossibleDatesAndTimesRaise5AndChangeNothing) {
    UseZone("UTC0");
    for (const char* text : {"25:00:00", "12:60:00", "xx"}) {
        EXPECT_EQ(RaisedCode([&] { SetTimeText(clock_, text); }), err::InvalidArgument) << text;
    }
    for (const char* text : {"13-01-2000", "02-30-2001", "nonsense"}) {
        EXPECT_EQ(RaisedCode([&] { SetDateText(clock_, text); }), err::InvalidArgument) << text;
    }
    // These calls skip the text parsing, so the setters must check the ranges themselves; 2001 has
    // no February 29.
    EXPECT_EQ(RaisedCode([&] { clock_.SetDate({2001, 2, 29}); }), err::InvalidArgument);
    EXPECT_EQ(RaisedCode([&] { clock_.SetTime({24, 0, 0}); }), err::InvalidArgument);
    EXPECT_EQ(clock_.OffsetSeconds(), 0);
}

TEST_F(LocalClockTest, TheRealPlatformClockIsShiftedNotSet) {
    UseZone("UTC0");
    PosixPlatform platform("/dev/null", "/dev/null", PosixTerminal{-1, -1, "dumb"});
    LocalClock clock(platform);
    SetTimeText(clock, "00:00:00");
    const LocalTime now = clock.Now();
    // Setting the time also clears the fraction, which leaves almost a full second before this
    // reading could become 1.
    EXPECT_EQ(now.hour * 3600 + now.minute * 60 + now.second, 0);
    EXPECT_LE(std::abs(platform.RealNow().seconds - std::time(nullptr)), 1);
}

}  // namespace
}  // namespace vtl
