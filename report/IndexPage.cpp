// index.html: the latest record, today's highs and lows, and the plots of three spans.
#include <algorithm>
#include <cmath>
#include <functional>

#include "report/DerivedWeather.h"
#include "report/ReportPages.h"
#include "report/SvgPlot.h"

namespace vtl {

namespace {

constexpr long Hour = 3600, Day = 86400;
// The program writes a record every five minutes; three missed ones make a gap.
constexpr double MinGapSeconds = 900;

// One section of the page. The id names the section and prefixes its plot names; seconds reaches
// back from the latest record, and rainBar is the width of a rain bar in seconds, independent of
// bucket.
struct Span {
    const char* id;
    const char* heading;
    long seconds;
    long bucket;  // one point per bucket
    TimeTicks ticks;
    long rainBar;
    const char* rainBarLabel;
};

// The longest span has to stay at index 2: IndexPage collects points only as far back as Spans[2]
// reaches, and a longer span elsewhere would be drawn with its beginning missing.
constexpr Span Spans[] = {
    {"day", "Last 24 hours", Day, 60, TimeTicks::Hours, Hour, "Rain per hour"},
    {"week", "Last 7 days", 7 * Day, 600, TimeTicks::Days, Hour, "Rain per hour"},
    {"month", "Last 31 days", 31 * Day, 1800, TimeTicks::Days, Day, "Rain per day"},
};

std::string BucketNote(long bucket) {
    // Up to five minutes a bucket holds about one regular record, so there is no averaging to
    // mention. 600 gives " (10-minute means)", 1800 " (30-minute means)".
    if (bucket <= 300) return "";
    return bucket < Hour ? " (" + std::to_string(bucket / 60) + "-minute means)"
                         : " (" + std::to_string(bucket / Hour) + "-hour means)";
}

// Every quantity of the plots as points in the page's units, taken once from the samples of
// the longest span.
struct PlotPoints {
    std::vector<PlotPoint> temperature, dewPoint, windChill, gust, pressure, humidity, rain;
    std::vector<std::pair<PlotPoint, double>> direction;  // degrees, with the gust that came with it
};

PlotPoints CollectPoints(const WeatherHistory& history, const ReportUnits& units, long long from) {
    PlotPoints p;
    // Computed over all samples before the cut at from, so the first sample kept is measured
    // against its real predecessor instead of counting as the first of all. The indexes of rain
    // and samples therefore match.
    std::vector<int> rain = RainIncrements(history.samples);
    for (std::size_t i = 0; i < history.samples.size(); ++i) {
        const WeatherSample& s = history.samples[i];
        if (s.when < from) continue;
        double t = static_cast<double>(s.when);
        // Dew point and wind chill both need the temperature of the same sample; they are never
        // combined from different records. Their functions may still return nothing, which leaves
        // no point at that time.
        if (s.outdoorF) {
            p.temperature.push_back({t, units.Temperature(*s.outdoorF)});
            if (s.humidity)
                if (auto dew = DewPointF(*s.outdoorF, *s.humidity))
                    p.dewPoint.push_back({t, units.Temperature(*dew)});
            if (s.gustKmh)
                if (auto chill = WindChillF(*s.outdoorF, *s.gustKmh))
                    p.windChill.push_back({t, units.Temperature(*chill)});
        }
        if (s.gustKmh) {
            p.gust.push_back({t, units.Speed(*s.gustKmh)});
            // A direction is kept only together with its gust. That gust stays in km/h whatever
            // the page's units, because DirectionDots uses it just for comparing.
            if (s.gustSector) p.direction.push_back({{t, SectorDegrees(*s.gustSector)}, static_cast<double>(*s.gustKmh)});
        }
        if (s.pressure) p.pressure.push_back({t, units.Pressure(*s.pressure)});
        if (s.humidity) p.humidity.push_back({t, static_cast<double>(*s.humidity)});
        // The point holds the rain since the previous count, not the count itself, so the points
        // can be summed into bars and a running total.
        if (s.rainToday) p.rain.push_back({t, units.Rain(rain[i])});
    }
    return p;
}

// The direction of the strongest gust in each bucket: directions do not average.
std::vector<PlotSegment> DirectionDots(const PlotPoints& p, TimeWindow window, long bucket) {
    // The extra slot takes a point lying exactly on the window's end: over 86400 seconds in
    // 60-second buckets its index is 1440, which needs 1441 slots. The gust -1 marks an empty
    // slot, so that a calm reading of 0 can still fill it.
    std::vector<std::pair<double, PlotPoint>> best(
        static_cast<std::size_t>((window.end - window.start) / bucket + 1), {-1.0, {}});
    for (const auto& [point, gust] : p.direction) {
        if (!window.Holds(point.t)) continue;
        auto& slot = best[static_cast<std::size_t>((point.t - window.start) / bucket)];
        // The strict comparison keeps the earlier of two equally strong gusts. The point keeps its
        // own time and is not moved to the middle of the bucket.
        if (gust > slot.first) slot = {gust, point};
    }
    PlotSegment dots;
    // The slots are in time order, so the dots are too; buckets without a direction leave no dot.
    for (const auto& [gust, point] : best)
        if (gust >= 0) dots.push_back(point);
    return {dots};
}

// Builds the five plots of one span. All of them share the window ending at the latest record and
// the same ticks, so their time axes line up; a change to the window belongs here and not in a
// single plot.
std::string SpanPlots(const Span& span, const PlotPoints& p, const ReportUnits& units,
                      long long latest) {
    TimeWindow window{latest - span.seconds, latest};
    // The gap limit grows with the bucket, since points a bucket apart must not count as a break:
    // the day uses 900 seconds (2.5 * 60 is less), the week 1500 and the month 4500.
    const double gap = std::max(MinGapSeconds, 2.5 * static_cast<double>(span.bucket));
    auto line = [&](const std::vector<PlotPoint>& points, Reduce reduce) {
        return BucketLine(points, window, span.bucket, gap, reduce);
    };
    const std::string when = std::string(" — ") + span.heading;
    const std::string note = BucketNote(span.bucket);
    std::string html;

    PlotSpec temperature;
    // The span's id in front keeps the names of the same plot in different spans apart.
    temperature.name = std::string(span.id) + "-temperature";
    temperature.title = "Temperature" + when + note;
    temperature.window = window;
    temperature.ticks = span.ticks;
    temperature.left.label = std::string("Temperature (") + units.TemperatureUnit() + ")";
    temperature.lines = {
        {"temperature", "Outdoor", "#c0392b", line(p.temperature, Reduce::Mean)},
        {"dew-point", "Dew point", "#27ae60", line(p.dewPoint, Reduce::Mean)},
        {"wind-chill", "Wind chill", "#2e6fd1", line(p.windChill, Reduce::Mean)},
    };
    html += SvgPlot(temperature) + "\n";

    PlotSpec wind;
    wind.name = std::string(span.id) + "-wind";
    // The gust line is reduced by maximum, not by mean, so the title says so instead of using
    // note. For the week it reads " (highest gust of each 10 minutes)".
    wind.title = "Wind gust and direction" + when +
                 (span.bucket > 300 ? " (highest gust of each " + std::to_string(span.bucket / 60) +
                                          " minutes)"
                                    : std::string());
    wind.window = window;
    wind.ticks = span.ticks;
    wind.left = {std::string("Gust (") + units.SpeedUnit() + ")", true, false};
    wind.right = PlotAxis{"Direction of the gust", false, true};
    // The gust is measured on the left axis, the directions on the right one in degrees; the
    // directions come as dots already reduced, without passing through line().
    wind.lines = {
        {"gust", "Gust", "#8e44ad", line(p.gust, Reduce::Max)},
        {"direction", "Direction", "#777777", DirectionDots(p, window, span.bucket), true, true},
    };
    html += SvgPlot(wind) + "\n";

    PlotSpec pressure;
    pressure.name = std::string(span.id) + "-pressure";
    pressure.title = "Barometric pressure" + when + note;
    pressure.window = window;
    pressure.ticks = span.ticks;
    pressure.left.label = std::string("Pressure (") + units.PressureUnit() + ")";
    pressure.lines = {{"pressure", "Pressure", "#1a4d8f", line(p.pressure, Reduce::Mean)}};
    html += SvgPlot(pressure) + "\n";

    PlotSpec humidity;
    humidity.name = std::string(span.id) + "-humidity";
    humidity.title = "Relative humidity" + when + note;
    humidity.window = window;
    humidity.ticks = span.ticks;
    humidity.left = {"Humidity (%)", true, false};
    humidity.lines = {{"humidity", "Humidity", "#16a085", line(p.humidity, Reduce::Mean)}};
    html += SvgPlot(humidity) + "\n";

    PlotSpec rain;
    rain.name = std::string(span.id) + "-rain";
    rain.title = std::string(span.rainBarLabel) + " and accumulated" + when;
    rain.window = window;
    rain.ticks = span.ticks;
    rain.left = {std::string(span.rainBarLabel) + " (" + units.RainUnit() + ")", true, false};
    rain.right = PlotAxis{std::string("Accumulated (") + units.RainUnit() + ")", true, false};
    // The bars add up the increments over rainBar seconds, an hour or a day, and not over the
    // bucket of the lines.
    rain.bars = {{"rain", span.rainBarLabel, "#5dade2", SumBars(p.rain, window, span.rainBar)}};
    // An accumulated total does not fall, so the highest value in a bucket is the one reached at
    // its end; a mean would show less rain than had fallen by then.
    rain.lines = {{"rain-total", "Accumulated", "#1b2631",
                   line(RunningTotal(p.rain, window), Reduce::Max), true}};
    html += SvgPlot(rain) + "\n";
    return html;
}

std::string Row(const std::string& item, const std::string& label, const std::string& value,
                const std::string& time = {}) {
    // Label, value and time are escaped here, so callers pass plain text. The item goes into the
    // attribute as it is and must need no escaping; the callers use fixed words.
    std::string html = "<tr data-item=\"" + item + "\"><th>" + XmlText(label) +
                       "</th><td class=\"value\">" + XmlText(value) + "</td>";
    // Without a time the cell is left out altogether, so such a row has two cells instead of
    // three.
    if (!time.empty()) html += "<td class=\"time\">" + XmlText(time) + "</td>";
    return html + "</tr>\n";
}

// Cuts off the ten characters of the date and the separator after them, leaving the time.
std::string TimeOfDay(long long when) { return "at " + DayTimeText(when).substr(11); }

std::string CurrentSection(const WeatherHistory& history, const ReportUnits& units) {
    // The history must hold at least one sample, which IndexPage checks first. A value missing
    // from this last sample gets no row; earlier samples are not searched for it.
    const WeatherSample& s = history.samples.back();
    std::string rows = Row("time", "Latest record", DayTimeText(s.when));
    if (s.outdoorF) {
        rows += Row("temperature", "Temperature", units.TemperatureText(*s.outdoorF));
        if (s.humidity)
            if (auto dew = DewPointF(*s.outdoorF, *s.humidity))
                rows += Row("dew-point", "Dew point", units.TemperatureText(*dew));
        if (s.gustKmh)
            if (auto chill = WindChillF(*s.outdoorF, *s.gustKmh))
                rows += Row("wind-chill", "Wind chill", units.TemperatureText(*chill));
    }
    if (s.humidity) rows += Row("humidity", "Humidity", std::to_string(*s.humidity) + " %");
    if (s.pressure) rows += Row("pressure", "Pressure", units.PressureText(*s.pressure));
    if (s.gustKmh)
        rows += Row("gust", "Gust", units.SpeedText(*s.gustKmh) +
                                        (s.gustSector ? " from " + SectorPoint(*s.gustSector) : ""));
    if (s.rainToday) rows += Row("rain-today", "Rain today", units.RainText(*s.rainToday));
    if (history.totals) {
        // The totals hold the days up to the last 23:55 accounts; today's rain joins them only
        // once that day's line is written.
        long today = static_cast<long>(s.when / Day);
        // If the last WX.HST line is of the latest record's day, the totals already include that
        // day's rain and adding it again would count it twice.
        bool carried = !history.days.empty() && history.days.back().day == today;
        // With a month total of 250 and 30 today, the row stands for 280 hundredths before the
        // carry. Afterwards the file itself says 280 and extra is 0.
        double extra = carried || !s.rainToday ? 0.0 : *s.rainToday;
        rows += Row("rain-month", "Rain this month", units.RainText(history.totals->monthHundredths + extra));
        rows += Row("rain-year", "Rain this year", units.RainText(history.totals->yearHundredths + extra));
    }
    if (s.indoorF) rows += Row("indoor", "Indoor temperature", units.TemperatureText(*s.indoorF));
    return "<section id=\"current\">\n<h2>Current conditions</h2>\n<table class=\"values\">\n" +
           rows + "</table>\n</section>\n";
}

// Highest and lowest of one value over today's samples, the first time each was reached.
template <typename Get>
void Extremes(const std::vector<const WeatherSample*>& today, Get get,
              const WeatherSample*& high, const WeatherSample*& low) {
    // Both pointers are cleared because the caller reuses them for one quantity after another.
    // They are then set together by the first sample with a value, so testing high alone also
    // vouches for low.
    high = low = nullptr;
    for (const WeatherSample* s : today) {
        std::optional<double> v = get(*s);
        if (!v) continue;
        // The strict comparisons make a later equal value leave the pointer alone. The
        // dereferenced get() is valid since only samples with a value are ever stored.
        if (!high || *v > *get(*high)) high = s;
        if (!low || *v < *get(*low)) low = s;
    }
}

std::string TodaySection(const WeatherHistory& history, const ReportUnits& units) {
    // Today means the day of the latest record, not the day the page is written. Integer division
    // cuts the time back to midnight: 200000 / 86400 * 86400 is 172800.
    const long long dayStart = history.samples.back().when / Day * Day;
    // These point into history.samples, which must not change while they are in use.
    std::vector<const WeatherSample*> today;
    for (const WeatherSample& s : history.samples)
        if (s.when >= dayStart && s.when < dayStart + Day) today.push_back(&s);

    std::string rows;
    const WeatherSample *high, *low;
    auto temperature = [](const WeatherSample& s) { return s.outdoorF; };
    Extremes(today, temperature, high, low);
    if (high) {
        rows += Row("high-temperature", "High temperature", units.TemperatureText(*high->outdoorF), TimeOfDay(high->when));
        rows += Row("low-temperature", "Low temperature", units.TemperatureText(*low->outdoorF), TimeOfDay(low->when));
    }
    // Wrapping the reading as an optional double lets Extremes handle it like the others and skip
    // samples without a gust.
    auto gust = [](const WeatherSample& s) {
        return s.gustKmh ? std::optional<double>(*s.gustKmh) : std::nullopt;
    };
    Extremes(today, gust, high, low);
    // The lowest gust is worked out as well but not shown. The direction comes from the same
    // sample as the gust and is left out when that sample has none.
    if (high)
        rows += Row("high-gust", "Highest gust", units.SpeedText(*high->gustKmh) +
                    (high->gustSector ? " from " + SectorPoint(*high->gustSector) : ""), TimeOfDay(high->when));
    auto pressure = [](const WeatherSample& s) {
        return s.pressure ? std::optional<double>(*s.pressure) : std::nullopt;
    };
    Extremes(today, pressure, high, low);
    if (high) {
        rows += Row("high-pressure", "High pressure", units.PressureText(*high->pressure), TimeOfDay(high->when));
        rows += Row("low-pressure", "Low pressure", units.PressureText(*low->pressure), TimeOfDay(low->when));
    }
    auto humidity = [](const WeatherSample& s) {
        return s.humidity ? std::optional<double>(*s.humidity) : std::nullopt;
    };
    Extremes(today, humidity, high, low);
    if (high) {
        rows += Row("high-humidity", "High humidity", std::to_string(*high->humidity) + " %", TimeOfDay(high->when));
        rows += Row("low-humidity", "Low humidity", std::to_string(*low->humidity) + " %", TimeOfDay(low->when));
    }
    // The heading takes the first ten characters of the day's start, its date. With no values
    // today the table is still written, just without rows.
    return "<section id=\"today\">\n<h2>Today's highs and lows (" +
           DayTimeText(dayStart).substr(0, 10) + ")</h2>\n<table class=\"values\">\n" + rows +
           "</table>\n</section>\n";
}

}  // namespace

std::string IndexPage(const WeatherHistory& history, const ReportUnits& units,
                      const LocalTime& writtenAt) {
    std::string title = history.stationCall.empty() ? "Weather station"
                                                    : "Weather at " + history.stationCall;
    std::string html;
    // The early return is needed: the sections below take the last sample, which an empty history
    // does not have. The notes are still shown, as they may tell why nothing could be read.
    if (history.samples.empty()) {
        html = PageStart(title, "No weather records in the logs yet", "year.html", "The year") +
               NotesSection(history);
        return html + PageEnd(writtenAt);
    }
    const long long latest = history.samples.back().when;
    html = PageStart(title, "Up to the record of " + DayTimeText(latest), "year.html",
                     "The year: daily highs, lows and rain");
    html += NotesSection(history);
    html += CurrentSection(history, units);
    html += TodaySection(history, units);
    // Conversion and derived values are worked out once for the longest span; the shorter spans
    // pick their part of the same points through their windows.
    PlotPoints points = CollectPoints(history, units, latest - Spans[2].seconds);
    for (const Span& span : Spans)
        html += "<section id=\"" + std::string(span.id) + "\">\n<h2>" + span.heading + "</h2>\n" +
                SpanPlots(span, points, units, latest) + "</section>\n";
    return html + PageEnd(writtenAt);
}

}  // namespace vtl
