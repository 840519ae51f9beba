// The station over time: its highs and lows agree with what it sent, midnight turns today
// into yesterday and restarts the rain, dates are day counts of the current year, and a seed
// repeats a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "station/StationRecordLayout.h"
#include "tests/sim/SimTestSupport.h"

namespace vtl {
namespace {

using namespace test;
namespace p = stationpos;

// Runs the simulator over minutes or hours of made-up time. Nothing waits, because each
// transmission is asked for at a given wall time, and its record is read back by field position.
class StationDayTest : public ::testing::Test {
protected:
    void SetUp() override { UseUtc(); }

    // One record a minute from `start` for `minutes` minutes.
    static std::vector<std::string> RunMinutes(StationSimOptions options, double start,
                                               int minutes) {
        StationSimulator station(std::move(options), {0.0, start});
        std::vector<std::string> records;
        // Record i belongs to minute i after the start. The tests rely on this when they use a
        // time as an index.
        for (int i = 0; i < minutes; ++i)
            records.push_back(Framed(station.NextTransmission(start + 60.0 * i)));
        return records;
    }
};

TEST_F(StationDayTest, ExtremesStayConsistentWithEverythingSentThroughTheDay) {
    // Starting half a minute past midnight keeps each record inside its own minute: record 0 is
    // sent at 0:00:30 and record 1439 at 23:59:30.
    double start = Wall(2024, 7, 10, 0, 0, 30);
    std::vector<std::string> records = RunMinutes(Seeded(5), start, 1440);
    int highest = -99999, lowest = 99999, windiest = 0;
    int previousHigh = -99999, previousLow = 99999;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& r = records[i];
        int temp = FieldValue(r, p::OutdoorTemp);
        int gust = FieldValue(r, p::GustSpeed);
        highest = std::max(highest, temp);
        lowest = std::min(lowest, temp);
        windiest = std::max(windiest, gust);
        int high = FieldValue(r, p::TodayHighTemp);
        int low = FieldValue(r, p::TodayLowTemp);
        // The bounds run over what was sent so far. The day's high may not lie below a temperature
        // already sent nor the low above one, and from minute to minute the high may only rise and
        // the low only fall.
        ASSERT_GE(high, highest) << "minute " << i;
        ASSERT_LE(low, lowest) << "minute " << i;
        ASSERT_GE(high, previousHigh);
        ASSERT_LE(low, previousLow);
        ASSERT_GE(FieldValue(r, p::TodayHighWind), windiest) << "minute " << i;
        ASSERT_LE(FieldValue(r, p::TodayLowChill), temp);
        ASSERT_GE(gust, FieldValue(r, p::WindSpeed));
        ASSERT_LE(FieldValue(r, p::DewPoint), temp);
        ASSERT_GE(FieldValue(r, p::AllTimeHighTemp), high);
        ASSERT_LE(FieldValue(r, p::AllTimeLowTemp), low);
        // The clock field counts minutes since midnight, which equals the index because the run
        // starts at midnight.
        ASSERT_EQ(FieldValue(r, p::Clock), static_cast<int>(i));
        int pressure = FieldValue(r, p::Pressure);
        ASSERT_GE(pressure, 9900);
        ASSERT_LE(pressure, 10300);
        ASSERT_LE(FieldValue(r, p::AllTimeLowPressure), pressure);
        ASSERT_GE(FieldValue(r, p::AllTimeHighPressure), pressure);
        previousHigh = high;
        previousLow = low;
    }
    // The high was reached by a reading that was sent, at the minute it names.
    const std::string& last = records.back();
    // The time of the high is also in minutes of the day, so it picks the very record that should
    // have carried that temperature.
    int highMinute = FieldValue(last, p::TodayHighTempTime);
    EXPECT_EQ(FieldValue(records[static_cast<std::size_t>(highMinute)], p::OutdoorTemp),
              FieldValue(last, p::TodayHighTemp));
    // A day has a shape: afternoon warmer than the small hours.
    EXPECT_GT(FieldValue(records[15 * 60], p::OutdoorTemp),
              FieldValue(records[4 * 60], p::OutdoorTemp));
}

TEST_F(StationDayTest, MidnightMovesTodayToYesterdayAndRestartsTheRain) {
    // Find a seed that rains on this day; the day's wetness comes from seed and date.
    double start = Wall(2024, 4, 2, 12, 0);
    std::vector<std::string> records;
    for (std::uint64_t seed = 1; seed < 40 && records.empty(); ++seed) {
        // From noon, 750 minutes reach 00:29 of the next day. Index 719 is 23:59 and index 720 is
        // 00:00.
        std::vector<std::string> run = RunMinutes(Seeded(seed), start, 12 * 60 + 30);
        // A dry day will not do: rain that stays at zero would pass the comparisons below without
        // showing that anything moved or restarted.
        if (FieldValue(run[12 * 60 - 1], p::RainToday) > 0) records = run;
    }
    ASSERT_FALSE(records.empty()) << "no seed gave rain";

    const std::string& before = records[12 * 60 - 1];  // 23:59
    const std::string& after = records[12 * 60];       // 00:00
    // The loop ends at 23:59 because the day's rain restarts in the next record and would break
    // the rule that it never falls.
    for (std::size_t i = 1; i < 12 * 60; ++i) {
        ASSERT_GE(FieldValue(records[i], p::RainToday), FieldValue(records[i - 1], p::RainToday));
        ASSERT_GE(FieldValue(records[i], p::AllTimeRain),
                  FieldValue(records[i - 1], p::AllTimeRain));
    }
    EXPECT_EQ(FieldValue(before, p::Clock), 1439);
    EXPECT_EQ(FieldValue(after, p::Clock), 0);
    // The first minute of the new day may already have brought one count of rain, so zero cannot
    // be demanded.
    EXPECT_LE(FieldValue(after, p::RainToday), 1);
    EXPECT_EQ(FieldValue(after, p::YesterdayRain), FieldValue(before, p::RainToday));
    EXPECT_EQ(FieldValue(after, p::YesterdayHighTemp), FieldValue(before, p::TodayHighTemp));
    EXPECT_EQ(FieldValue(after, p::YesterdayHighTempTime),
              FieldValue(before, p::TodayHighTempTime));
    EXPECT_EQ(FieldValue(after, p::YesterdayLowTemp), FieldValue(before, p::TodayLowTemp));
    EXPECT_EQ(FieldValue(after, p::YesterdayHighWind), FieldValue(before, p::TodayHighWind));
    // The direction is a two-digit field, so the length is given; the default of four would read
    // on into what follows. The text is compared directly, without turning it into a number.
    EXPECT_EQ(FieldText(after, p::YesterdayHighWindDirection, 2),
              FieldText(before, p::TodayHighWindDirection, 2));
    // The new day has seen only this reading, so it is the high itself, set at minute 0.
    EXPECT_EQ(FieldValue(after, p::TodayHighTemp), FieldValue(after, p::OutdoorTemp));
    EXPECT_EQ(FieldValue(after, p::TodayHighTempTime), 0);
    // Yesterday's pressure extremes bracket what was sent in the afternoon before.
    for (std::size_t i = 0; i < 12 * 60; ++i) {
        int pressure = FieldValue(records[i], p::Pressure);
        ASSERT_LE(FieldValue(after, p::YesterdayLowPressure), pressure);
        ASSERT_GE(FieldValue(after, p::YesterdayHighPressure), pressure);
    }
}

TEST_F(StationDayTest, TheStationHasRunSinceYesterdayWhenItStarts) {
    // A single record sent at 16:00 must already carry a full yesterday and a day so far, although
    // nothing was transmitted before it.
    std::string first = RunMinutes(Seeded(2), Wall(2024, 4, 2, 16, 0), 1).front();
    EXPECT_NE(FieldValue(first, p::YesterdayHighTemp), 0);
    EXPECT_GT(FieldValue(first, p::YesterdayHighTemp), FieldValue(first, p::YesterdayLowTemp));
    EXPECT_GT(FieldValue(first, p::TodayHighTemp), FieldValue(first, p::TodayLowTemp));
    // The low lies before 16:00, minute 960, so it comes from the hours filled in before the
    // start.
    EXPECT_LT(FieldValue(first, p::TodayLowTempTime), 16 * 60);
    EXPECT_GT(FieldValue(first, p::YesterdayHighPressure), 9000);
}

TEST_F(StationDayTest, RecordDatesAreDayCountsOfTheCurrentYear) {
    StationSimOptions options = Seeded(4);
    options.fixed.ParseList("temp=1200");  // hotter than any record kept
    double start = Wall(2024, 3, 15, 10, 0);
    std::string r = RunMinutes(options, start, 1).front();
    EXPECT_EQ(FieldValue(r, p::AllTimeHighTemp), 1200);
    // The record was set at yesterday's midnight, when the station's memory begins.
    EXPECT_EQ(FieldValue(r, p::AllTimeHighTempDate), 73);  // March 14 is day 73 of 2024
    EXPECT_EQ(FieldValue(r, p::AllTimeHighTempTime), 0);

    // Across New Year the same day counts back from January 1 of the new year.
    std::vector<std::string> run = RunMinutes(options, Wall(2023, 12, 31, 23, 58), 4);
    EXPECT_EQ(FieldValue(run[1], p::AllTimeHighTempDate), 363);  // December 30, 2023
    // With January 1 as day 0, December 31 is -1 and December 30 is -2. A reader of this field
    // must therefore accept negative dates.
    EXPECT_EQ(FieldValue(run[3], p::AllTimeHighTempDate), -2);
    EXPECT_LT(FieldValue(run[3], p::AllTimeLowTempDate), 0);
}

TEST_F(StationDayTest, ASeedRepeatsItsRunAndAnotherSeedDoesNot) {
    double start = Wall(2024, 9, 1, 8, 0);
    // Each run builds its own simulator, so nothing but the seed differs. The 200 transmissions
    // are 1.9 seconds apart and cover a little over six minutes.
    auto run = [start](std::uint64_t seed) {
        StationSimulator station(Seeded(seed), {0.0, start});
        std::string out;
        for (int i = 0; i < 200; ++i) out += station.NextTransmission(start + 1.9 * i);
        return out;
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

TEST_F(StationDayTest, AClockJumpIsFilledInLikeTheTimeBeforeTheStart) {
    double start = Wall(2024, 5, 20, 22, 0);
    StationSimulator station(Seeded(6), {0.0, start});
    // This first call sets the station's time to 22:00. The next one is eleven hours later and
    // across midnight, with nothing asked for in between.
    station.NextTransmission(start);
    std::string later = Framed(station.NextTransmission(Wall(2024, 5, 21, 9, 0)));
    EXPECT_EQ(FieldValue(later, p::Clock), 9 * 60);
    // If the gap were skipped, the new day would hold only the 9:00 reading: its low would be set
    // at minute 540 and equal its high.
    EXPECT_LT(FieldValue(later, p::TodayLowTempTime), 9 * 60);
    EXPECT_NE(FieldValue(later, p::TodayLowTemp), FieldValue(later, p::TodayHighTemp));
}

}  // namespace
}  // namespace vtl
