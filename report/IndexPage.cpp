// index.html: the latest record, today's highs and lows, and the plots of three spans.
#include <algorithm>
#include <cmath>
#include <functional>

#include "report/DerivedWeather.h"
#include "report/IndexData.h"
#include "report/ReportPages.h"
#include "report/SvgPlot.h"

namespace vtl {

namespace {

constexpr long Hour = HourSeconds, Day = DaySeconds;
// The program writes a record every five minutes; three missed ones make a gap.
constexpr double MinGapSeconds = 900;

// Buckets up to five minutes get no note, as they are no coarser than the records themselves. 600
// gives " (10-minute means)" and 1800 gives " (30-minute means)"; from an hour up the division
// keeps whole hours only.
std::string BucketNote(long bucket) {
    if (bucket <= 300) return "";
    return bucket < Hour ? " (" + std::to_string(bucket / 60) + "-minute means)"
                         : " (" + std::to_string(bucket / Hour) + "-hour means)";
}

// Turns the buckets of one span into its plots, joined in page order. They share the window and
// the ticks, so the same moment lies at the same place in each, and their names begin with the
// span's id, which keeps them distinct between the spans on one page.
std::string SpanPlots(const Span& span, const SpanData& p, const ReportUnits& units) {
    const TimeWindow window = p.window;
    // The gap must be wider than a bucket, or a coarse plot would break between neighbouring
    // points. Buckets of 60, 600 and 1800 seconds give 900, 1500 and 4500 seconds.
    const double gap = std::max(MinGapSeconds, 2.5 * static_cast<double>(span.bucket));
    auto line = [&](const LineBuckets& buckets, Reduce reduce) {
        return buckets.Segments(gap, reduce);
    };
    const std::string when = std::string(" — ") + span.heading;
    const std::string note = BucketNote(span.bucket);
    std::string html;

    PlotSpec temperature;
    temperature.name = std::string(span.id) + "-temperature";
    temperature.title = "Temperature" + when + note;
    temperature.window = window;
    temperature.ticks = span.ticks;
    temperature.left.label = std::string("Temperature (") + units.TemperatureUnit() + ")";
    // Each line is cut into segments on its own, so a stretch without wind chill leaves the
    // outdoor line whole.
    temperature.lines = {
        {"temperature", "Outdoor", "#c0392b", line(p.temperature, Reduce::Mean)},
        {"dew-point", "Dew point", "#27ae60", line(p.dewPoint, Reduce::Mean)},
        {"wind-chill", "Wind chill", "#2e6fd1", line(p.windChill, Reduce::Mean)},
    };
    html += SvgPlot(temperature) + "\n";

    PlotSpec wind;
    wind.name = std::string(span.id) + "-wind";
    // The gust line takes the maximum of each bucket, so the note about means would be untrue
    // here. The week's title says 10 minutes and the month's says 30.
    wind.title = "Wind gust and direction" + when +
                 (span.bucket > 300 ? " (highest gust of each " + std::to_string(span.bucket / 60) +
                                          " minutes)"
                                    : std::string());
    wind.window = window;
    wind.ticks = span.ticks;
    wind.left = {.label = std::string("Gust (") + units.SpeedUnit() + ")", .fromZero = true};
    wind.right = PlotAxis{.label = "Direction of the gust", .compass = true};
    // The direction is drawn as dots: a line would sweep across the whole scale when the wind
    // turns from NNW at 337.5 degrees to N at 0.
    wind.lines = {
        {"gust", "Gust", "#8e44ad", line(p.gust, Reduce::Max)},
        {.name = "direction", .label = "Direction", .color = "#777777",
         .segments = p.direction.Dots(), .rightAxis = true, .dots = true},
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
    humidity.left = {.label = "Humidity (%)", .fromZero = true};
    humidity.lines = {{"humidity", "Humidity", "#16a085", line(p.humidity, Reduce::Mean)}};
    html += SvgPlot(humidity) + "\n";

    PlotSpec rain;
    rain.name = std::string(span.id) + "-rain";
    // The note about means is left out because rain is summed, not averaged.
    rain.title = std::string(span.rainBarLabel) + " and accumulated" + when;
    rain.window = window;
    rain.ticks = span.ticks;
    rain.left = {.label = std::string(span.rainBarLabel) + " (" + units.RainUnit() + ")",
                 .fromZero = true};
    // The accumulated rain has an axis of its own, since it can grow far beyond a single bar and
    // would flatten the bars on a shared scale.
    rain.right = PlotAxis{.label = std::string("Accumulated (") + units.RainUnit() + ")",
                          .fromZero = true};
    // The bars are as wide as span.rainBar, an hour or a day, while the accumulated line uses the
    // finer span.bucket.
    rain.bars = {{"rain", span.rainBarLabel, "#5dade2", p.rain.Bars()}};
    rain.lines = {{.name = "rain-total", .label = "Accumulated", .color = "#1b2631",
                   .segments = p.rainTotal.Segments(gap), .rightAxis = true}};
    html += SvgPlot(rain) + "\n";
    return html;
}

// The label, value and time pass through XmlText, but the item goes into the attribute as it
// stands, so it must stay a plain word such as "dew-point". An empty time leaves out the third
// cell.
std::string Row(const std::string& item, const std::string& label, const std::string& value,
                const std::string& time = {}) {
    std::string html = "<tr data-item=\"" + item + "\"><th>" + XmlText(label) +
                       "</th><td class=\"value\">" + XmlText(value) + "</td>";
    if (!time.empty()) html += "<td class=\"time\">" + XmlText(time) + "</td>";
    return html + "</tr>\n";
}

// Skips the ten characters of the date and the one after them. The text must be at least 11
// characters long, or substr throws.
std::string TimeOfDay(long long when) { return "at " + DayTimeText(when).substr(11); }

// A row appears only when the sample holds its value. The derived rows need both of their inputs
// and a result as well: a humidity of 0 gets its own row but no dew point.
std::string CurrentSection(const WeatherHistory& history, const WeatherSample& s,
                           const ReportUnits& units) {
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
        // Looking at the last entry alone is enough only while history.days is in day order.
        bool carried = !history.days.empty() && history.days.back().day == today;
        // With 230 in the month total and 45 today, the row shows 275 before the day's line is
        // written. Afterwards the total already holds the 45 and nothing is added.
        double extra = carried || !s.rainToday ? 0.0 : *s.rainToday;
        rows += Row("rain-month", "Rain this month", units.RainText(history.totals->monthHundredths + extra));
        rows += Row("rain-year", "Rain this year", units.RainText(history.totals->yearHundredths + extra));
    }
    if (s.indoorF) rows += Row("indoor", "Indoor temperature", units.TemperatureText(*s.indoorF));
    return "<section id=\"current\">\n<h2>Current conditions</h2>\n<table class=\"values\">\n" +
           rows + "</table>\n</section>\n";
}

// Builds the table from the samples kept in DayExtremes, so each value is shown with the time at
// which it was first reached.
std::string TodaySection(const DayExtremes& today, const ReportUnits& units) {
    std::string rows;
    // Testing highF is enough for both rows, because DayExtremes::Take sets highF and lowF from
    // the same first sample. The pressure and humidity pairs below depend on the same rule, so a
    // change there must keep each pair together.
    if (today.highF) {
        rows += Row("high-temperature", "High temperature", units.TemperatureText(*today.highF->outdoorF), TimeOfDay(today.highF->when));
        rows += Row("low-temperature", "Low temperature", units.TemperatureText(*today.lowF->outdoorF), TimeOfDay(today.lowF->when));
    }
    // The gust has no matching low. Its direction comes from the same sample as the speed and is
    // left out when that sample has none.
    if (const auto& high = today.highGust)
        rows += Row("high-gust", "Highest gust", units.SpeedText(*high->gustKmh) +
                    (high->gustSector ? " from " + SectorPoint(*high->gustSector) : ""), TimeOfDay(high->when));
    if (today.highPressure) {
        rows += Row("high-pressure", "High pressure", units.PressureText(*today.highPressure->pressure), TimeOfDay(today.highPressure->when));
        rows += Row("low-pressure", "Low pressure", units.PressureText(*today.lowPressure->pressure), TimeOfDay(today.lowPressure->when));
    }
    if (today.highHumidity) {
        rows += Row("high-humidity", "High humidity", std::to_string(*today.highHumidity->humidity) + " %", TimeOfDay(today.highHumidity->when));
        rows += Row("low-humidity", "Low humidity", std::to_string(*today.lowHumidity->humidity) + " %", TimeOfDay(today.lowHumidity->when));
    }
    // The date is the day of the latest record, not of the clock, so a log that stopped earlier
    // still shows its own last day.
    return "<section id=\"today\">\n<h2>Today's highs and lows (" +
           DayTimeText(today.dayStart).substr(0, 10) + ")</h2>\n<table class=\"values\">\n" + rows +
           "</table>\n</section>\n";
}

}  // namespace

// Joins the sections into the finished page. The data must already have been started and fed all
// its samples, since nothing is gathered here.
std::string IndexPage(const WeatherHistory& history, const IndexData& data,
                      const ReportUnits& units, const LocalTime& writtenAt) {
    std::string title = history.stationCall.empty() ? "Weather station"
                                                    : "Weather at " + history.stationCall;
    std::string html;
    // Without a last record no SpanData was made and SpanOf would dereference an empty optional,
    // so the page ends here with its heading and the notes.
    if (!data.Last()) {
        html = PageStart(title, "No weather records in the logs yet", "year.html", "The year") +
               NotesSection(history);
        return html + PageEnd(writtenAt);
    }
    // The heading gives the time of the latest record; writtenAt, the time of the page itself,
    // goes only to the page end.
    const long long latest = data.Last()->when;
    html = PageStart(title, "Up to the record of " + DayTimeText(latest), "year.html",
                     "The year: daily highs, lows and rain");
    html += NotesSection(history);
    html += CurrentSection(history, *data.Last(), units);
    html += TodaySection(data.Today(), units);
    // IndexData built its spans from the same array in the same order, so index i gives the
    // heading and the buckets that belong together.
    for (std::size_t i = 0; i < SpanCount; ++i) {
        const Span& span = Spans[i];
        html += "<section id=\"" + std::string(span.id) + "\">\n<h2>" + span.heading + "</h2>\n" +
                SpanPlots(span, data.SpanOf(i), units) + "</section>\n";
    }
    return html + PageEnd(writtenAt);
}

}  // namespace vtl
