/*
 * Writes the report from a station directory with known contents, reads the HTML back and compares
 * it with the values the fixture kept while writing its logs. Written runs the writer once;
 * ReadPage and ReadPlot then turn the drawn coordinates into times and values, which is why most
 * plot checks allow a small tolerance. Other tests go below the whole report and call the year
 * page, the rain counter or the SVG plot directly with small inputs made on the spot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PageReading.h"
#include "ReportFixture.h"
#include "report/DerivedWeather.h"
#include "report/ReportPages.h"
#include "report/SvgPlot.h"
#include "report/WriteReport.h"
#include "util/CivilDays.h"
#include "support/TempDir.h"

namespace vtl {
namespace {

using test::ReadPage;
using test::ReadPoint;
using test::ReportFixture;
using test::TempDir;

constexpr long long Hour = 3600;

// The order of the members matters: the station directory and the output directory must exist
// before the initializer of result writes the report from one into the other.
struct Written {
    ReportFixture fixture;
    TempDir out;
    ReportResult result;
    explicit Written(UnitSystem units = UnitSystem::Us)
        : result(WriteReport(fixture.dir.Path(), out.Path(), ReportUnits{units})) {}
    // Parses the file anew at each call. Keep the returned page in a variable while its plots are
    // read, as they refer to its document.
    ReadPage Index() const { return ReadPage(out.File("index.html")); }
    ReadPage Year() const { return ReadPage(out.File("year.html")); }
};

// The time of the fixture's last whole record, and so the end of the day plots. The record cut
// short after it does not count.
const long long Latest = ReportFixture::At(2, 2, 14, 0);

// Drops the gaps but keeps the order, so points can be compared with records index by index.
std::vector<ReadPoint> Flat(const std::vector<std::vector<ReadPoint>>& segments) {
    std::vector<ReadPoint> all;
    for (const auto& s : segments) all.insert(all.end(), s.begin(), s.end());
    return all;
}

TEST(ReportPlots, DayPlotHasOnePointPerRecordAndBreaksOnlyWhereNothingCame) {
    Written w;
    ReadPage page = w.Index();
    EXPECT_EQ(page.PlotCount(), 15u);
    test::ReadPlot plot = page.Plot("day-temperature");
    // Both ends are included: 289 five-minute times, less the 29 strictly between 02:00 and 04:30,
    // make 260 records.
    auto records = w.fixture.Between(Latest - 24 * Hour, Latest);
    auto segments = plot.Segments("temperature");
    // The stop from 02:00 to 04:30 is the one gap; midnight is none.
    ASSERT_EQ(segments.size(), 2u);
    // The stop leaves out only the times strictly between its ends, so 02:00 and 04:30 both have a
    // record. Thirty seconds allow for rounded pixels and stay far below the 300 between records.
    EXPECT_NEAR(segments[0].back().t, ReportFixture::At(2, 2, 2, 0), 30);
    EXPECT_NEAR(segments[1].front().t, ReportFixture::At(2, 2, 4, 30), 30);
    std::vector<ReadPoint> points = Flat(segments);
    ASSERT_EQ(points.size(), records.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].t, records[i].when, 30) << i;
        EXPECT_NEAR(points[i].v, records[i].outdoorF, 0.05) << i;
    }
    // The rise and fall is there: the low at 06:00 on the way up from the night.
    auto low = std::min_element(points.begin(), points.end(),
                                [](const ReadPoint& a, const ReadPoint& b) { return a.v < b.v; });
    // The fixture's whole degrees hold 30 F from 05:25 to 06:35, so only the value of the low is
    // checked and not its time.
    EXPECT_NEAR(low->v, 30, 0.05);

    // A pressure the station did not have is a gap, not a fall to zero.
    test::ReadPlot pressure = page.Plot("day-pressure");
    auto pressureSegments = pressure.Segments("pressure");
    // The missing hour from 16:00 to 16:55 and the night stop cut the line twice, which leaves
    // three pieces.
    ASSERT_EQ(pressureSegments.size(), 3u);
    EXPECT_NEAR(pressureSegments[0].back().t, ReportFixture::At(2, 1, 15, 55), 30);
    EXPECT_NEAR(pressureSegments[1].front().t, ReportFixture::At(2, 1, 17, 0), 30);
    for (const ReadPoint& p : Flat(pressureSegments)) {
        // With twelve pressures missing the indexes no longer match the records, so each point
        // finds its record by time. Records are 300 seconds apart, so at most one lies within 30.
        auto at = std::find_if(records.begin(), records.end(),
                               [&](const test::WrittenSample& s) { return std::fabs(s.when - p.t) < 30; });
        ASSERT_NE(at, records.end());
        EXPECT_NEAR(p.v, at->pressureHundredths / 100.0, 0.001);
    }
}

TEST(ReportPlots, WeekPlotRunsOnAcrossTheMonthEndAndTheDamagedByte) {
    Written w;
    ReadPage page = w.Index();
    test::ReadPlot plot = page.Plot("week-temperature");
    auto segments = plot.Segments("temperature");
    // The data begin on 01-30 at 10:00; only the night stop breaks the line.
    ASSERT_EQ(segments.size(), 2u);
    // The first mean is of the records at 10:00 and 10:05, whose middle is 10:02:30, half a minute
    // from the time given here.
    EXPECT_NEAR(segments[0].front().t, ReportFixture::At(1, 30, 10, 2), 60);
    // The first edge is where the log was renamed and WX.LOG begins, the second where the damaged
    // byte stands before the midnight header. Neither may cost the line a piece.
    for (long long edge : {ReportFixture::At(2, 1, 0, 0), ReportFixture::At(1, 31, 0, 0)}) {
        auto before = std::find_if(segments[0].begin(), segments[0].end(),
                                   [&](const ReadPoint& p) { return p.t > edge; });
        ASSERT_NE(before, segments[0].end());
        EXPECT_LT(before->t - edge, 600) << "a point within ten minutes after " << edge;
    }
    // Ten-minute means of two records each.
    for (const ReadPoint& p : Flat(segments)) {
        // Five minutes either way reach both records of a mean: around 10:02:30 they are 10:00 and
        // 10:05. The mean must lie between their values. With no record near, lo stays at 1e9 and
        // the check fails.
        auto near = w.fixture.Between(static_cast<long long>(p.t) - 300, static_cast<long long>(p.t) + 300);
        double lo = 1e9, hi = -1e9;
        for (const auto& s : near) {
            lo = std::min<double>(lo, s.outdoorF);
            hi = std::max<double>(hi, s.outdoorF);
        }
        EXPECT_GE(p.v, lo - 0.05);
        EXPECT_LE(p.v, hi + 0.05);
    }
    EXPECT_NE(plot.Title().find("10-minute means"), std::string::npos);
}

TEST(ReportPlots, RainPerHourAndAccumulatedAcrossMidnight) {
    Written w;
    ReadPage page = w.Index();
    test::ReadPlot day = page.Plot("day-rain");
    // The start of a bar is rounded to a whole minute to take out the pixel rounding; dry hours
    // are left out.
    std::vector<std::pair<long long, double>> wet;
    for (const test::ReadBar& bar : day.Bars("rain"))
        if (bar.v > 0.001) wet.push_back({std::llround(bar.t0 / 60) * 60, bar.v});
    EXPECT_EQ(wet.size(), 3u);
    // Twelve records an hour at 2 hundredths make 0.24 on the evening of 02-01, and at 1 hundredth
    // 0.12 the next morning.
    std::vector<std::pair<long long, double>> expected = {
        {ReportFixture::At(2, 1, 20, 0), 0.24}, {ReportFixture::At(2, 1, 21, 0), 0.24},
        {ReportFixture::At(2, 2, 9, 0), 0.12}};
    // The count above does not end the test when it fails, so the loop is bounded by both lists.
    for (std::size_t i = 0; i < wet.size() && i < expected.size(); ++i) {
        EXPECT_NEAR(wet[i].first, expected[i].first, 60);
        EXPECT_NEAR(wet[i].second, expected[i].second, 0.002);
    }
    auto total = Flat(day.Segments("rain-total", true));
    ASSERT_FALSE(total.empty());
    EXPECT_NEAR(total.back().v, 0.60, 0.002);  // 0.48 before midnight, 0.12 after it

    // Rounded to hundredths so that the doubles compare exactly. 01-31 has 24 records of 1
    // hundredth, 0.24; 01-30 was dry and drops out.
    std::vector<double> perDay;
    for (const test::ReadBar& bar : page.Plot("month-rain").Bars("rain"))
        if (bar.v > 0.001) perDay.push_back(std::round(bar.v * 100) / 100);
    EXPECT_EQ(perDay, (std::vector<double>{0.24, 0.48, 0.12}));
}

TEST(ReportPlots, GustLineAndDirectionDots) {
    Written w;
    ReadPage page = w.Index();
    test::ReadPlot wind = page.Plot("day-wind");
    auto records = w.fixture.Between(Latest - 24 * Hour, Latest);
    auto gusts = Flat(wind.Segments("gust"));
    auto dots = Flat(wind.Segments("direction", true));
    ASSERT_EQ(gusts.size(), records.size());
    ASSERT_EQ(dots.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The logs hold km/h and the page shows mph here: 10 km/h is drawn at 6.21.
        EXPECT_NEAR(gusts[i].v, records[i].gustKmh * 0.621371, 0.02);
        // Sector 16 is expected at the same height as 15, which is 337.5 degrees; the others stand
        // at 22.5 degrees a step.
        int point = records[i].sector == 16 ? 15 : records[i].sector;
        EXPECT_NEAR(dots[i].v, point * 22.5, 0.5);
    }
}

// The values are keyed by the table's data-item, and each is the text of the row's first cell.
struct UnitCase {
    UnitSystem units;
    std::map<std::string, std::string> values;
};

TEST(ReportTables, CurrentConditionsAndTodaysHighsAndLowsInBothUnits) {
    // At 14:00 the fixture gives 30 + 480 / 36 = 43 F, humidity 90 - 13 = 77 and pressure 2950 +
    // 14 hundredths. The month and year add today's 0.12 in to the 1.20 and 9.00 of YTD.DAT. The
    // metric case is the same data: 1.32 in is 33.5 mm.
    const std::vector<UnitCase> cases = {
        {UnitSystem::Us,
         {{"time", "02-02-1998 14:00"}, {"temperature", "43.0 °F"}, {"humidity", "77 %"},
          {"pressure", "29.64 inHg"}, {"rain-today", "0.12 in"}, {"rain-month", "1.32 in"},
          {"rain-year", "9.12 in"}, {"indoor", "68.0 °F"}, {"high-temperature", "43.0 °F"},
          {"low-temperature", "30.0 °F"}, {"low-pressure", "29.50 inHg"}}},
        {UnitSystem::Metric,
         {{"temperature", "6.1 °C"}, {"pressure", "1003.7 hPa"}, {"rain-today", "3.0 mm"},
          {"rain-month", "33.5 mm"}, {"high-temperature", "6.1 °C"},
          {"low-temperature", "-1.1 °C"}, {"low-pressure", "999.0 hPa"}}},
    };
    for (const UnitCase& c : cases) {
        Written w(c.units);
        auto items = w.Index().Items();
        for (const auto& [item, value] : c.values) {
            // Must stop the test here: the lookup on the next line would add an empty row for a
            // missing item and then throw.
            ASSERT_TRUE(items.count(item)) << item;
            EXPECT_EQ(items[item].at(0), value) << item;
        }
        // The times are the first record of the day that reached the value.
        auto today = w.fixture.Between(ReportFixture::At(2, 2, 0, 0), Latest);
        // max_element and min_element return the first of equal values, which is the rule for the
        // page. The high of 43 F is first reached at 13:50 and the low of 30 F at 05:25.
        auto high = std::max_element(today.begin(), today.end(), [](auto& a, auto& b) { return a.outdoorF < b.outdoorF; });
        auto low = std::min_element(today.begin(), today.end(), [](auto& a, auto& b) { return a.outdoorF < b.outdoorF; });
        auto gust = std::max_element(today.begin(), today.end(), [](auto& a, auto& b) { return a.gustKmh < b.gustKmh; });
        auto hhmm = [](long long t) {
            char text[16];
            std::snprintf(text, sizeof text, "at %02lld:%02lld", t % 86400 / 3600, t % 3600 / 60);
            return std::string(text);
        };
        EXPECT_EQ(items["high-temperature"].at(1), hhmm(high->when));
        EXPECT_EQ(items["low-temperature"].at(1), hhmm(low->when));
        EXPECT_EQ(items["high-gust"].at(1), hhmm(gust->when));
        // The fixture's pressure rises by a hundredth each hour from midnight, so the day's first
        // record already has the lowest.
        EXPECT_EQ(items["low-pressure"].at(1), "at 00:00");
    }
}

// The fixture puts one fault in each of three files: a stray byte, a header cut to 7 bytes and a
// daily line of garbage.
TEST(ReportFiles, DamagedLogsAreNamedAndEveryGoodRecordIsUsed) {
    Written w;
    auto notes = w.Index().Notes();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_NE(notes["0198.LOG"].find("1 bytes skipped"), std::string::npos) << notes["0198.LOG"];
    EXPECT_NE(notes["WX.LOG"].find("damaged tail, the last 7 bytes were not read"), std::string::npos)
        << notes["WX.LOG"];
    EXPECT_NE(notes["WX.HST"].find("1 line could not be read (line 3)"), std::string::npos);
    EXPECT_EQ(w.Year().Notes(), notes);
    // The record cut short was never added to written, so equal counts mean that the damage cost
    // no whole record.
    EXPECT_EQ(w.result.samples, w.fixture.written.size());
}

TEST(ReportFiles, YearPageFromTheDailyLinesAndTheTotals) {
    Written w;
    ReadPage year = w.Year();
    auto items = year.Items();
    // The 120 and 900 hundredths of YTD.DAT as they stand; unlike on the index page, today's rain
    // is not added.
    EXPECT_EQ(items["ytd-month"].at(0), "1.20 in");
    EXPECT_EQ(items["ytd-year"].at(0), "9.00 in");
    // Two daily lines make up January, and each extreme carries its own date: 50.0 beats 49.9,
    // 30.0 beats 36.0 and 25.3 beats 12.4, all on 01-31.
    EXPECT_EQ(items["month-1998-01"], (std::vector<std::string>{"January 1998", "2",
                                                                "50.0 °F on 01-31", "30.0 °F on 01-31",
                                                                "25.3 mph on 01-31", "0.24 in"}));
    EXPECT_EQ(items["month-1998-02"].at(5), "0.48 in");
    auto highs = Flat(year.Plot("year-temperature").Segments("high"));
    // One point for each readable daily line. The garbage line for 02-01 adds none, and the good
    // line after it still counts.
    ASSERT_EQ(highs.size(), 3u);
    EXPECT_NEAR(highs[0].v, 49.9, 0.01);
    // The tolerance is wide, about five and a half hours, but still keeps the point within 02-01.
    EXPECT_NEAR(highs[2].t, ReportFixture::At(2, 1, 12, 0), 20000);
    std::vector<double> months;
    for (const test::ReadBar& bar : year.Plot("year-rain-month").Bars("rain-month"))
        months.push_back(std::round(bar.v * 100) / 100);
    EXPECT_EQ(months, (std::vector<double>{0.24, 0.48}));
}

TEST(ReportFiles, AnEmptyDirectoryGivesPagesThatSaySo) {
    TempDir station, out;
    // Neither new nor new/dir exists yet, so the report has to make both levels.
    WriteReport(station.Path(), out.Path() + "/new/dir", ReportUnits{});
    std::string index = test::ReadBytes(out.File("new/dir/index.html"));
    EXPECT_NE(index.find("No weather records in the logs yet"), std::string::npos);
    ReadPage year(out.File("new/dir/year.html"));
    EXPECT_TRUE(year.Plot("year-temperature").SaysNoData());
}

// Without a daily line the year is the one up to the day the page is written, not the one
// before day 0 of the count (February 1969 to January 1970).
TEST(ReportFiles, YearWithoutDailyLinesEndsOnTheDayOfWriting) {
    TempDir out;
    LocalTime written;
    written.year = 2026, written.month = 3, written.day = 14, written.hour = 15;
    test::WriteBytes(out.File("year.html"), YearPage(WeatherHistory{}, ReportUnits{}, written));
    ReadPage year(out.File("year.html"));
    for (const char* plot : {"year-temperature", "year-rain-day", "year-wind"}) {
        // The window runs over whole days, from the same date a year earlier to the midnight that
        // ends the day of writing, 366 days in all. The hour 15 plays no part. The bounds are read
        // from attributes and not from pixels, so they compare exactly.
        EXPECT_EQ(year.Plot(plot).Start(), DaysSinceEpoch(2025, 3, 14) * 86400.0) << plot;
        EXPECT_EQ(year.Plot(plot).End(), DaysSinceEpoch(2026, 3, 15) * 86400.0) << plot;
    }
}

}  // namespace
}  // namespace vtl

namespace vtl {
namespace {

// The expected rule: within a day a higher count adds the difference, 9 - 5 = 4. On a new day, or
// when the count has dropped, the whole count is new rain. That is why 3 before midnight and 12
// after it give 12 and not 9.
TEST(ReportRain, IncrementsFollowTheDailyCount) {
    auto at = [](int day, int hour) { return DaysSinceEpoch(1998, 3, day) * 86400LL + hour * 3600; };
    struct Case {
        const char* what;
        long long previousWhen;
        int previous;
        long long when;
        int count;
        int increment;
    };
    const Case cases[] = {
        {"more later the same day", at(1, 10), 5, at(1, 11), 9, 4},
        {"cleared at midnight", at(1, 23), 30, at(2, 0), 0, 0},
        {"a stop across midnight, less than before", at(1, 23), 30, at(2, 8), 12, 12},
        {"a stop across midnight, more than before", at(1, 23), 3, at(2, 8), 12, 12},
        {"cleared by hand during the day", at(1, 10), 40, at(1, 11), 2, 2},
    };
    for (const Case& c : cases) {
        std::vector<WeatherSample> samples(2);
        samples[0].when = c.previousWhen;
        samples[0].rainToday = c.previous;
        samples[1].when = c.when;
        samples[1].rainToday = c.count;
        // A new counter for each case, as it remembers the sample before. The first sample has
        // none before it and adds nothing.
        RainCounter counter;
        EXPECT_EQ(counter.Next(samples[0]), 0) << c.what;
        EXPECT_EQ(counter.Next(samples[1]), c.increment) << c.what;
    }
}

}  // namespace
}  // namespace vtl

namespace vtl {
namespace {

// Each value tick is labelled with as many decimals as its step has.
TEST(ReportPlots, ValueTicksKeepTheDecimalsOfTheirStep) {
    // The top of the axis is the first whole step at or above the high value: 12 with steps of 2.5
    // ends at 12.5, and 110 with steps of 25 at 125. A step of 0.25 needs two decimals, one of 0.2
    // only one.
    const struct {
        double high;
        std::vector<std::string> labels;
    } cases[] = {
        {12, {"0.0", "2.5", "5.0", "7.5", "10.0", "12.5"}},
        {1.2, {"0.00", "0.25", "0.50", "0.75", "1.00", "1.25"}},
        {0.9, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {100, {"0", "20", "40", "60", "80", "100"}},
        {110, {"0", "25", "50", "75", "100", "125"}},
    };
    for (const auto& c : cases) {
        PlotSpec spec;
        spec.name = "p";
        spec.window = {0, 3600};
        spec.left.fromZero = true;
        spec.lines = {{"s", "S", "#000000", {{{0, 0}, {1800, c.high}}}}};
        const std::string svg = SvgPlot(spec);
        std::vector<std::string> labels;
        // Finds the value labels by their right alignment, so other text in the plot must not be
        // anchored at its end or it would be taken for a label.
        const std::string mark = "text-anchor=\"end\">";
        for (std::size_t at = 0; (at = svg.find(mark, at)) != std::string::npos;) {
            // Moves past the mark first: the label starts there and runs to the next tag, and the
            // search goes on from the same place.
            at += mark.size();
            labels.push_back(svg.substr(at, svg.find('<', at) - at));
        }
        EXPECT_EQ(labels, c.labels) << c.high;
    }
}

TEST(ReportPlots, AxisOfValuesThatDifferOnlyInTheirLastBits) {
    // Rain sums such as 0.1 + 0.08 and 0.18: an axis step of their difference would never end.
    for (double second : {0.1 + 0.08, 0.18, 1e6 + 1e-7}) {
        PlotSpec spec;
        spec.name = "p";
        spec.window = {0, 3600};
        spec.lines = {{"s", "S", "#000000", {{{0, 0.18}, {1800, second}}}}};
        std::string svg = SvgPlot(spec);
        std::size_t ticks = 0;
        // The step of one keeps the search from finding the same tick again.
        for (std::size_t at = 0; (at = svg.find("class=\"tick\"", at)) != std::string::npos; ++at) ++ticks;
        // That SvgPlot returns at all is half of the test; the limit also catches an axis that
        // ends but is crowded with ticks.
        EXPECT_LT(ticks, 30u) << second;
    }
}

}  // namespace
}  // namespace vtl
