/*
 * Checks when the weather beacon goes out, both on the count of updates and in answer to a heard
 * "?WX?" query. The tests set the program's counters and switches, call BeaconTick or
 * AnswerWxQuery directly, and judge the outcome by the lines that reached the simulated TNC.
 * Looking at those lines also runs the transmit queue and moves simulated time on, so the order of
 * calls and checks matters.
 */
#include "aprs/BeaconSchedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "aprs/TncLineValue.h"
#include "tests/aprs/AprsFixture.h"

namespace vtl::test {
namespace {

class BeaconScheduleTest : public AprsFixture {
protected:
    BeaconScheduleTest() {
        program.config.Latitude = "3150.12N";
        program.config.Longitude = "10212.34W";
        program.CurrentWeather.GustDirectionDegrees = "360";
    }
    // Counts the "K" lines, one of which opens each packet. The total runs from the start of the
    // test, and the call first lets the queue write all it can, pauses included.
    int Beacons() {
        int count = 0;
        for (const auto& line : SentLines())
            if (line == "K") ++count;
        return count;
    }
    // The updates (1-based) at which a beacon went out.
    std::vector<int> BeaconUpdates(int updates) {
        std::vector<int> at;
        for (int i = 1; i <= updates; ++i) {
            // This count also empties the queue, so a packet still waiting from an earlier step is
            // not credited to this update.
            int before = Beacons();
            BeaconTick(program);
            if (Beacons() > before) at.push_back(i);
        }
        return at;
    }
};

TEST_F(BeaconScheduleTest, IntervalZeroNeverSendsWhateverTheSwitchSays) {
    program.BeaconOn = -1;
    program.BeaconCycleCount = 50;
    EXPECT_TRUE(BeaconUpdates(10).empty());
    EXPECT_EQ(program.BeaconCycleCount, 50);
}

TEST_F(BeaconScheduleTest, SendsAtEveryNthUpdate) {
    program.BeaconInterval = 1;
    EXPECT_EQ(BeaconUpdates(3), (std::vector<int>{1, 2, 3}));

    program.BeaconInterval = 3;
    program.BeaconCycleCount = 0;
    EXPECT_EQ(BeaconUpdates(7), (std::vector<int>{3, 6}));
    // The count restarts at each beacon: updates 3 and 6 send and clear it, and update 7 leaves it
    // at 1.
    EXPECT_EQ(program.BeaconCycleCount, 1);
}

TEST_F(BeaconScheduleTest, ScheduleDoesNotLookAtTheSwitch) {
    program.BeaconOn = 0;  // as after "//BTx" with the beacon shown off
    program.BeaconInterval = 2;
    EXPECT_EQ(BeaconUpdates(4), (std::vector<int>{2, 4}));
}

// The count only has to reach the interval, not equal it: a test for equality would miss 5 against
// 2 and send nothing.
TEST_F(BeaconScheduleTest, ACountAboveAShortenedIntervalSendsAtTheNextUpdate) {
    program.BeaconInterval = 2;
    program.BeaconCycleCount = 5;
    EXPECT_EQ(BeaconUpdates(1), (std::vector<int>{1}));
    EXPECT_EQ(program.BeaconCycleCount, 0);
}

TEST_F(BeaconScheduleTest, HeldWhileAStationIsConnectedAndSentAtTheFirstUpdateAfter) {
    program.BeaconInterval = 2;  // ten minutes
    program.StationConnected = 1;
    EXPECT_TRUE(BeaconUpdates(6).empty());  // thirty minutes connected
    EXPECT_EQ(program.BeaconCycleCount, 6);
    program.StationConnected = 0;
    // The six updates counted during the session earn one beacon, not three. It clears the count,
    // so the next is due two updates later, at update 3.
    EXPECT_EQ(BeaconUpdates(3), (std::vector<int>{1, 3}));
}

class WxQueryTest : public BeaconScheduleTest {
protected:
    WxQueryTest() { program.random.seed(7); }
};

TEST_F(WxQueryTest, AnswersTheFirstQueryOfACycleAfterAWholeSecondDelay) {
    // Not zero, so that the reset checked below shows.
    program.BeaconCycleCount = 4;
    program.keyText = "x";
    const double start = sim.Elapsed();

    EXPECT_TRUE(AnswerWxQuery(program, ParseTncLine("N0CALL>APRS:?WX?")));

    // Must come before the log is read: it runs the queue through the answer's delay, and front()
    // needs at least one entry.
    ASSERT_EQ(Beacons(), 1);
    const double delay = tnc->ReceiveLog().front().first - start;
    // The delay is whole in units of 18 ticks, so it is measured in those and not in clock
    // seconds.
    const double second = 18 * TickSeconds;
    const double seconds = delay / second;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-9);
    EXPECT_GE(std::round(seconds), 1);
    EXPECT_LE(std::round(seconds), 15);
    EXPECT_EQ(program.WxQueryAnswered, 1);
    EXPECT_EQ(program.BeaconCycleCount, 0);
    EXPECT_TRUE(program.keyText.empty());
}

// The answer goes out up to 16 seconds after the query: it carries the weather and the time
// of its sending, not those of the query.
TEST_F(WxQueryTest, AnswerIsComposedWhenItIsSent) {
    // One second before the minute turns: the answer must read 1531, while text composed at the
    // query would read 1530.
    SetClock(2000, 3, 21, 15, 30, 59);
    program.CurrentWeather.WindSpeed = 5;
    EXPECT_TRUE(AnswerWxQuery(program, ParseTncLine("N0CALL>APRS:?WX?")));
    program.CurrentWeather.WindSpeed = 25;
    program.CurrentWeather.GustDirectionDegrees = "203";
    const std::vector<std::string> lines = SentLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].starts_with("/211531/3150.12N/10212.34W_203/025/")) << lines[1];
}

TEST_F(WxQueryTest, OneAnswerPerCycleButEveryQueryLineIsConsumed) {
    EXPECT_TRUE(AnswerWxQuery(program, ParseTncLine("N0CALL>APRS:?WX?")));
    Sent();  // the answer's delay and pauses have run
    const double afterFirst = sim.Elapsed();
    program.keyText = "y";
    // The query counts in either case and in the middle of a message's text.
    EXPECT_TRUE(AnswerWxQuery(program, ParseTncLine("K1ABC>APRS::N0CALL   :please ?wx? now")));
    EXPECT_EQ(Beacons(), 1);
    EXPECT_EQ(sim.Elapsed(), afterFirst);  // no pause for a swallowed query
    EXPECT_EQ(program.keyText, "y");

    program.WxQueryAnswered = 0;  // the next update cycle
    EXPECT_TRUE(AnswerWxQuery(program, ParseTncLine("K1ABC>APRS:?Wx?")));
    EXPECT_EQ(Beacons(), 2);
}

// False leaves the line to the caller, unlike the switched-off answer in the next test, which
// takes the line and sends nothing.
TEST_F(WxQueryTest, WithTheNodeOffTheLineGoesOnToTheOtherConsumers) {
    program.WxNodeOff = -1;
    EXPECT_FALSE(AnswerWxQuery(program, ParseTncLine("N0CALL>APRS:?WX?")));
    EXPECT_EQ(Beacons(), 0);
    EXPECT_EQ(program.WxQueryAnswered, 0);
}

TEST_F(WxQueryTest, AnswersSwitchedOffStillConsumeTheLine) {
    program.WxQueryAnswerOff = 1;
    EXPECT_TRUE(AnswerWxQuery(program, ParseTncLine("N0CALL>APRS:?WX?")));
    EXPECT_EQ(Beacons(), 0);
    EXPECT_EQ(program.WxQueryAnswered, 0);
}

TEST_F(WxQueryTest, OtherLinesAreNotConsumed) {
    // Near misses: no closing question mark, no opening one, a space inside, and an empty line.
    for (const char* line : {"N0CALL>APRS:?WX", "N0CALL>APRS:WX?", "N0CALL>APRS:?W X?", ""})
        EXPECT_FALSE(AnswerWxQuery(program, ParseTncLine(line))) << line;
    EXPECT_TRUE(Sent().empty());
}

TEST(QueryAnswerDelay, EveryWholeSecondFromOneToFifteenAndNothingElse) {
    std::mt19937 random(12345);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        int d = QueryAnswerDelay(random);
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 15);
        seen.insert(d);
    }
    EXPECT_EQ(seen.size(), 15u);
}

}  // namespace
}  // namespace vtl::test
