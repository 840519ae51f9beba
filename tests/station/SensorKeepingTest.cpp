// What the program keeps for sensors itself: rain from the counter, the day's highs and lows
// and their day change, the state across a restart, sensors that fall silent or change id.
#include <gtest/gtest.h>

#include "station/OwnExtremes.h"
#include "station/RainCounter.h"
#include "station/SensorSource.h"
#include "util/CivilDays.h"

namespace vtl {
namespace {

// Tests give only the day of January 2027 and the time, which keeps day changes easy to read.
LocalTime At(int day, int hour, int minute = 0) {
    LocalTime t;
    t.year = 2027;
    t.month = 1;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    return t;
}

// The same moment as a count of seconds, so that intervals across midnight are plain differences.
std::int64_t Seconds(int day, int hour, int minute = 0) { return CivilSeconds(At(day, hour, minute)); }

TEST(RainCounter, OverADay) {
    // A step is one counter sample and the three totals expected right after it, all in
    // millimetres.
    struct Step {
        int hour, minute;
        double counterMm;
        double lastHour, last24, sinceMidnight;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The first sample is only a base and counts as no rain. Rain exactly an hour old has left the
    // last hour: at 1:30 the millimetre of 0:30 is gone, so 2 remain. A falling counter adds its
    // new value whether it was reset or wrapped: from 9998 to 3 adds 3, making 11. After a gap the
    // whole rise is dated to the new sample, so the 4 mm of 1:40 count until 2:40.
    const Case cases[] = {
        {"steady rain",
         {{0, 0, 100.0, 0, 0, 0}, {0, 30, 101.0, 1, 1, 1}, {1, 0, 102.0, 2, 2, 2},
          {1, 30, 103.0, 2, 3, 3}, {3, 0, 103.0, 0, 3, 3}}},
        {"counter reset (battery change): the new value is rain since the restart",
         {{0, 0, 100.0, 0, 0, 0}, {0, 20, 102.0, 2, 2, 2}, {0, 40, 0.5, 2.5, 2.5, 2.5},
          {1, 0, 1.5, 3.5, 3.5, 3.5}}},
        {"counter wraps",
         {{0, 0, 9990.0, 0, 0, 0}, {0, 30, 9998.0, 8, 8, 8}, {1, 0, 3.0, 11, 11, 11}}},
        {"a gap of an hour: the gap's rain counts when the sensor is heard again",
         {{0, 0, 50.0, 0, 0, 0}, {0, 10, 51.0, 1, 1, 1}, {1, 40, 55.0, 4, 5, 5},
          {2, 0, 55.0, 4, 5, 5}, {2, 41, 55.0, 0, 5, 5}}},
    };
    for (const Case& c : cases) {
        RainCounter rain;
        for (const Step& s : c.steps) {
            rain.Sample(s.counterMm, Seconds(2, s.hour, s.minute));
            const std::int64_t now = Seconds(2, s.hour, s.minute);
            EXPECT_NEAR(rain.LastHourMm(now), s.lastHour, 1e-9) << c.name << " at " << s.hour << ":" << s.minute;
            EXPECT_NEAR(rain.Last24HoursMm(now), s.last24, 1e-9) << c.name;
            EXPECT_NEAR(rain.SinceMidnightMm(), s.sinceMidnight, 1e-9) << c.name;
        }
    }
}

// StartDay clears only the count since midnight. The last counter value stays the base, so 14 to
// 15 is 1 mm of the new day, while the 24 hours still include the 4 mm of the evening before.
TEST(RainCounter, MidnightStartsTheDayAndTheWindowSlides) {
    RainCounter rain;
    rain.Sample(10, Seconds(2, 22));
    rain.Sample(14, Seconds(2, 23, 30));
    rain.StartDay();
    rain.Sample(15, Seconds(3, 0, 30));
    EXPECT_NEAR(rain.SinceMidnightMm(), 1, 1e-9);
    EXPECT_NEAR(rain.LastHourMm(Seconds(3, 0, 30)), 1, 1e-9);
    EXPECT_NEAR(rain.Last24HoursMm(Seconds(3, 0, 30)), 5, 1e-9);
    // A day later the rain of the 2nd has left the window.
    rain.Sample(15, Seconds(3, 23, 45));
    EXPECT_NEAR(rain.Last24HoursMm(Seconds(3, 23, 45)), 1, 1e-9);
    // The saved text must carry the last counter value. Without it the 16 would become a new base,
    // and the count since midnight would stay at 1 instead of reaching 2.
    RainCounter restored;
    restored.Load(rain.Save());
    EXPECT_NEAR(restored.SinceMidnightMm(), 1, 1e-9);
    restored.Sample(16, Seconds(3, 23, 50));
    EXPECT_NEAR(restored.SinceMidnightMm(), 2, 1e-9);
}

// There is no separate call at midnight: the first observation with a new date closes the old day.
// Fields left out of an observation are unknown and must not alter an extreme.
TEST(OwnExtremes, DayChangeMakesTodayYesterdayAndKeepsTheRecords) {
    OwnExtremes kept;
    kept.Observe(At(2, 6, 10), {.tempTenthsF = 305, .gustTenthsKmh = 120, .gustDirectionByte = 64,
                                .pressureTenthsMb = 10100, .rainTodayHundredthsIn = 0});
    kept.Observe(At(2, 14, 40), {.tempTenthsF = 452, .gustTenthsKmh = 80, .gustDirectionByte = 0,
                                 .pressureTenthsMb = 10050, .rainTodayHundredthsIn = 25});
    EXPECT_EQ(kept.Today().lowTemp.value, 305);
    EXPECT_EQ(kept.Today().lowTemp.minute, 6 * 60 + 10);
    EXPECT_EQ(kept.Today().highTemp.value, 452);
    // The direction belongs to the strongest gust, 120 from 64, and not to the later and weaker
    // one from 0.
    EXPECT_EQ(kept.Today().highWindDirection, 64);

    // Today starts afresh with this observation, so 400 is both its high and its low. No gust was
    // given, so the new day has no high wind rather than yesterday's.
    kept.Observe(At(3, 0, 5), {.tempTenthsF = 400, .rainTodayHundredthsIn = 0});
    EXPECT_EQ(kept.Yesterday().highTemp.value, 452);
    EXPECT_EQ(kept.Yesterday().highTemp.minute, 14 * 60 + 40);
    EXPECT_EQ(kept.Yesterday().lowPressure.value, 10050);
    EXPECT_EQ(kept.Yesterday().rain, 25);
    EXPECT_EQ(kept.Today().highTemp.value, 400);
    EXPECT_EQ(kept.Today().lowTemp.value, 400);
    EXPECT_FALSE(kept.Today().highWind.value.has_value());
    EXPECT_EQ(kept.Records().lowTemp.value, 305);
    EXPECT_EQ(kept.Records().wettestDay.value, 25);

    StationReading reading;
    // Records keep their date, and the day count is worked out for the year passed in. January 2nd
    // 2027 is day 1 of 2027 and, seen from New Year 2028, 1 - 365 = -364.
    kept.FillReading(reading, 2027);
    EXPECT_EQ(reading.longTerm.lowTempTenthsF.daysFromNewYear, 1);  // January 2nd
    EXPECT_EQ(reading.longTerm.rainHundredthsIn.value, 25);
    EXPECT_EQ(reading.yesterday.rainHundredthsIn, 25);
    EXPECT_EQ(reading.today.highTempTenthsF.value, 400);
    EXPECT_EQ(reading.today.highTempTenthsF.minuteOfDay, 5);
    kept.FillReading(reading, 2028);
    EXPECT_EQ(reading.longTerm.lowTempTenthsF.daysFromNewYear, -364);

    // Days without a reading: nothing is known of yesterday.
    kept.Observe(At(6, 9), {.tempTenthsF = 380});
    EXPECT_FALSE(kept.Yesterday().highTemp.value.has_value());
    EXPECT_EQ(kept.Records().highTemp.value, 452);
}

// The two printf places take the temperature in Celsius and the rain counter in millimetres; the
// other values stay constant.
const char* Wh65 = R"({"model" : "Fineoffset-WH65B", "id" : 80, "battery_ok" : 1, "temperature_C" : %.1f, "humidity" : 65, "wind_dir_deg" : 90, "wind_avg_m_s" : 1.0, "wind_max_m_s" : 2.0, "rain_mm" : %.1f})";

std::string Wh65Line(double celsius, double rainMm, int id = 80) {
    char line[400];
    std::snprintf(line, sizeof line, Wh65, celsius, rainMm);
    std::string text = line;
    // Replacing the first 80 is enough because the id stands before the formatted numbers, which
    // might contain the same digits.
    if (id != 80) text.replace(text.find("80"), 2, std::to_string(id));
    return text;
}

// The counter rises from 100.0 to 112.7 before the restart and to 125.4 after it. The full 25.4 mm
// make 100 hundredths of an inch only if the saved state holds both the day's rain and the last
// counter value.
TEST(SensorSource, ARestartKeepsTheHighsLowsAndTodaysRain) {
    SensorSource before;
    before.TakeLine(Wh65Line(10.0, 100.0), false, 0, At(2, 8));
    before.TakeLine(Wh65Line(20.0, 112.7), false, 60, At(2, 14));
    const std::string saved = before.SaveState();

    SensorSource after;
    ASSERT_TRUE(after.LoadState(saved));
    // The seconds start again at 0 in the new source while the local time goes on, so restored
    // extremes must not depend on the former.
    after.TakeLine(Wh65Line(15.0, 125.4), false, 0, At(2, 15));
    const StationReading r = after.Reading(1, At(2, 15));
    EXPECT_EQ(r.today.lowTempTenthsF.value, 500);
    EXPECT_EQ(r.today.lowTempTenthsF.minuteOfDay, 8 * 60);
    EXPECT_EQ(r.today.highTempTenthsF.value, 680);
    EXPECT_EQ(r.today.highWindTenthsKmh.value, 72);
    EXPECT_EQ(r.rainTodayHundredthsIn, 100);  // 25.4 mm, across the restart
    EXPECT_EQ(r.outdoorTempTenthsF, 590);
    EXPECT_EQ(r.dewPointTenthsF, 472);  // 8.47 C by the Magnus formula

    SensorSource damaged;
    // A state cut in half must be refused as a whole and not loaded as far as it goes.
    EXPECT_FALSE(damaged.LoadState(saved.substr(0, saved.size() / 2)));
    EXPECT_FALSE(damaged.LoadState("Day x\n"));
}

// The sensor is heard at second 100. An age of exactly StaleSeconds still counts as live, and one
// second more makes it stale. Its measurements then become empty, but what the program has
// accumulated itself, today's rain and extremes, stays available.
TEST(SensorSource, ASilentSensorGoesStaleAndTheStationDown) {
    SensorSource source;
    source.TakeLine(Wh65Line(10.0, 1.0), false, 100, At(2, 8));
    EXPECT_FALSE(source.Sensors().Down(100 + StaleSeconds));
    StationReading r = source.Reading(100 + StaleSeconds, At(2, 8, 3));
    EXPECT_EQ(r.outdoorTempTenthsF, 500);
    EXPECT_TRUE(source.Sensors().Down(101 + StaleSeconds));
    r = source.Reading(101 + StaleSeconds, At(2, 8, 3));
    EXPECT_FALSE(r.outdoorTempTenthsF.has_value());
    EXPECT_FALSE(r.windSpeedTenthsKmh.has_value());
    EXPECT_EQ(r.rainTodayHundredthsIn, 0);  // the program's own count stays
    EXPECT_EQ(r.today.highTempTenthsF.value, 500);  // the day's high stays
    const std::vector<std::string> status = source.Sensors().StatusLines(101 + StaleSeconds);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0], "Fineoffset-WH65B id 80 (outdoor wind rain): heard 08:00:00 STALE, battery ok");
    // Heard again: back.
    source.TakeLine(Wh65Line(11.0, 1.0), false, 400, At(2, 8, 5));
    // A single new line ends the stale state; nothing has to be reset.
    EXPECT_FALSE(source.Sensors().Down(400));
}

// Id 12 is heard first with 10 C, or 500 tenths of F, then id 80 with 30 C, or 860. With the pin
// the second is announced but the reading stays at 500; with * it takes over the outdoor quantity.
TEST(SensorSource, ANewIdIsAnnouncedOnceAndTakenOnlyWithoutAPin) {
    struct Case {
        const char* map;
        bool taken;
        const char* notice;
    };
    const Case cases[] = {
        {"outdoor = Fineoffset-WH65B/12\n", false,
         "Fineoffset-WH65B id 80 not in SENSORS.VTL (pinned id 12)"},
        {"outdoor = Fineoffset-WH65B/*\n", true,
         "Fineoffset-WH65B id 80 taken for outdoor (any id)"},
    };
    for (const Case& c : cases) {
        SensorSource source(ParseSensorMap(c.map).map);
        source.TakeLine(Wh65Line(10.0, 0, 12), false, 0, At(2, 8));
        const SensorLineOutcome first = source.TakeLine(Wh65Line(30.0, 0), false, 1, At(2, 8));
        ASSERT_EQ(first.notices, std::vector<std::string>{c.notice}) << c.map;
        // The same sensor again gives no notice, so a transmitter nearby that is not wanted does
        // not fill the log with every message.
        EXPECT_TRUE(source.TakeLine(Wh65Line(30.0, 0), false, 2, At(2, 8)).notices.empty());
        EXPECT_EQ(source.Reading(2, At(2, 8)).outdoorTempTenthsF, c.taken ? 860 : 500) << c.map;
        // Quantities the file does not name are taken from no sensor.
        EXPECT_FALSE(source.Reading(2, At(2, 8)).windSpeedTenthsKmh.has_value());
    }
}

}  // namespace
}  // namespace vtl
