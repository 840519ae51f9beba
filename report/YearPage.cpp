// year.html: the daily lines of WX.HST over the last year and the totals of YTD.DAT.
#include <algorithm>
#include <map>

#include "report/ReportPages.h"
#include "report/SvgPlot.h"
#include "util/CivilDays.h"

namespace vtl {

namespace {

// Seconds in a day; a day count times this gives local civil seconds, the scale of the plots' time
// window.
constexpr long Day = 86400;
constexpr const char* MonthNames[12] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};

// The middle of the day, so a daily value sits at the centre of its 24 hours: day 2 gives 172800 +
// 43200 = 216000.
double Noon(long day) { return static_cast<double>(day) * Day + Day / 2.0; }

// The pointers lead into history.days and keep the date together with the record value, so a
// summary must not outlive the history. The days field counts lines, so two lines for one date
// count twice.
struct MonthSummary {
    int year = 0, month = 0, days = 0;
    const DailySummary *high = nullptr, *low = nullptr, *wind = nullptr;
    double rain = 0;  // inches
};

std::string Cell(const std::string& text) { return "<td>" + XmlText(text) + "</td>"; }

std::string DateOf(long day) { return DateText(LocalTimeOfDayCount(day, 0)); }

}  // namespace

// The lines of the last year are first picked and sorted into one list. The month table and all
// the plots draw on that list, directly or through the months map, so they cover the same days.
std::string YearPage(const WeatherHistory& history, const ReportUnits& units,
                     const LocalTime& writtenAt) {
    std::string title = history.stationCall.empty() ? "The year at the weather station"
                                                    : "The year at " + history.stationCall;
    std::vector<const DailySummary*> days;
    // The year up to the newest line; with none yet, up to the day the page is written.
    long last = DaysSinceEpoch(writtenAt.year, writtenAt.month, writtenAt.day);
    if (!history.days.empty()) {
        // Starts from a day in the file, not from today, or a history that ended earlier would
        // keep today as its end. The scan looks at every line because file order need not be date
        // order.
        last = history.days.front().day;
        for (const DailySummary& d : history.days) last = std::max(last, d.day);
    }
    // Both ends count, which makes 366 days: with last 20000, first is 19635. The same calendar
    // month can therefore turn up at both ends, under different years.
    const long first = last - 365;
    for (const DailySummary& d : history.days)
        if (d.day >= first) days.push_back(&d);
    // The heading takes its dates from the front and back of this list, so it has to be sorted.
    // Lines for the same day keep their file order.
    std::stable_sort(days.begin(), days.end(),
                     [](const DailySummary* a, const DailySummary* b) { return a->day < b->day; });

    std::string html = PageStart(
        title,
        days.empty() ? std::string("No daily lines in WX.HST yet")
                     : "Daily lines of WX.HST from " + DateOf(days.front()->day) + " to " +
                           DateOf(days.back()->day),
        "index.html", "Current conditions and the last 31 days");
    html += NotesSection(history);

    html += "<section id=\"totals\">\n<h2>Rain totals</h2>\n";
    if (history.totals) {
        html += "<table class=\"values\">\n<tr data-item=\"ytd-month\"><th>This month</th><td "
                "class=\"value\">" +
                units.RainText(history.totals->monthHundredths) +
                "</td></tr>\n<tr data-item=\"ytd-year\"><th>This year</th><td class=\"value\">" +
                units.RainText(history.totals->yearHundredths) +
                "</td></tr>\n</table>\n<p>From YTD.DAT: the days closed by the 23:55 accounts. The "
                "year total keeps growing until YTD.DAT is changed by hand.</p>\n";
    } else {
        html += "<p>There is no YTD.DAT in the station directory, so no totals are kept.</p>\n";
    }
    html += "</section>\n";

    // Months, newest first.
    std::map<std::pair<int, int>, MonthSummary> months;
    for (const DailySummary* d : days) {
        LocalTime t = LocalTimeOfDayCount(d->day, 0);
        // The first line of a month creates its summary with null pointers. Year and month
        // together form the key, so two Mays a year apart stay separate.
        MonthSummary& m = months[{t.year, t.month}];
        m.year = t.year;
        m.month = t.month;
        ++m.days;
        // The null test comes first, so the first line becomes the record. The strict comparison
        // keeps the earliest day on a tie: 91 on the 3rd and again on the 12th stays with the 3rd.
        if (!m.high || *d->highF > *m.high->highF) m.high = d;
        if (!m.low || *d->lowF < *m.low->lowF) m.low = d;
        if (!m.wind || *d->highWindMph > *m.wind->highWindMph) m.wind = d;
        // Daily rain is in inches while the unit functions take hundredths, hence the factor of
        // 100 wherever this sum is used: 1.25 inches go in as 125.
        m.rain += *d->rainInches;
    }
    html += "<section id=\"months\">\n<h2>Month by month</h2>\n";
    if (!months.empty()) {
        html += "<table class=\"values\">\n<tr><th>Month</th><th>Days</th><th>High</th><th>Low</th>"
                "<th>Highest wind</th><th>Rain</th></tr>\n";
        // The map is ordered by year, then month, so walking it backwards gives the newest month
        // first. An entry exists only through a line, so its three record pointers are set.
        for (auto it = months.rbegin(); it != months.rend(); ++it) {
            const MonthSummary& m = it->second;
            std::string item = std::to_string(m.year) + "-" + (m.month < 10 ? "0" : "") +
                               std::to_string(m.month);
            html += "<tr data-item=\"month-" + item + "\">" +
                    Cell(std::string(MonthNames[m.month - 1]) + " " + std::to_string(m.year)) +
                    Cell(std::to_string(m.days)) +
                    Cell(units.TemperatureText(*m.high->highF) + " on " + DateOf(m.high->day).substr(0, 5)) +
                    Cell(units.TemperatureText(*m.low->lowF) + " on " + DateOf(m.low->day).substr(0, 5)) +
                    Cell(units.SpeedTextOfMph(*m.wind->highWindMph) + " on " +
                         DateOf(m.wind->day).substr(0, 5)) +
                    "<td class=\"value\">" + units.RainText(m.rain * 100) + "</td></tr>\n";
        }
        html += "</table>\n";
    }
    html += "</section>\n";

    // Runs from midnight at the start of the first day to midnight after the last one, so the
    // newest day fits in whole. The casts come before the multiplication because long has only 32
    // bits on some platforms.
    TimeWindow window{static_cast<long long>(first) * Day, (static_cast<long long>(last) + 1) * Day};
    std::vector<PlotPoint> highs, lows, wind, rain;
    for (const DailySummary* d : days) {
        highs.push_back({Noon(d->day), units.Temperature(*d->highF)});
        lows.push_back({Noon(d->day), units.Temperature(*d->lowF)});
        wind.push_back({Noon(d->day), units.SpeedOfMph(*d->highWindMph)});
        rain.push_back({Noon(d->day), units.Rain(*d->rainInches * 100)});
    }
    // A day without its line (the 23:55 accounts did not run) breaks the lines.
    auto daily = [&](const std::vector<PlotPoint>& points) {
        // Noons of neighbouring days are 86400 seconds apart, under the limit of 129600; with one
        // day missing they are 172800 apart, over it.
        return BucketLine(points, window, Day, 1.5 * Day, Reduce::Max);
    };
    html += "<section id=\"year\">\n<h2>The last twelve months</h2>\n";
    PlotSpec temperature;
    temperature.name = "year-temperature";
    temperature.title = "Daily high and low temperature";
    temperature.window = window;
    temperature.ticks = TimeTicks::Months;
    temperature.timeLabel = "Date";
    temperature.left.label = std::string("Temperature (") + units.TemperatureUnit() + ")";
    temperature.lines = {{"high", "High", "#c0392b", daily(highs)},
                         {"low", "Low", "#2e6fd1", daily(lows)}};
    html += SvgPlot(temperature) + "\n";

    PlotSpec dayRain;
    dayRain.name = "year-rain-day";
    dayRain.title = "Rain per day";
    dayRain.window = window;
    dayRain.ticks = TimeTicks::Months;
    dayRain.timeLabel = "Date";
    dayRain.left = {.label = std::string("Rain (") + units.RainUnit() + ")", .fromZero = true};
    dayRain.bars = {{"rain-day", "Rain per day", "#5dade2", SumBars(rain, window, Day)}};
    html += SvgPlot(dayRain) + "\n";

    // The copy carries over the window, the ticks and the rain axis; name, title and bars must be
    // replaced below.
    PlotSpec monthRain = dayRain;
    monthRain.name = "year-rain-month";
    monthRain.title = "Rain per month";
    std::vector<PlotBar> bars;
    for (const auto& [key, m] : months) {
        long from = DaysSinceEpoch(m.year, m.month, 1);
        // A month ends where the next begins, so no month lengths are needed here. December has to
        // step to January of the next year, since month + 1 would be 13.
        long to = m.month == 12 ? DaysSinceEpoch(m.year + 1, 1, 1) : DaysSinceEpoch(m.year, m.month + 1, 1);
        // The oldest and newest months usually stick out of the window, so their bars are cut to
        // it. With the newest line on 10 May, the May bar runs from 1 May to midnight after the
        // 10th.
        bars.push_back({std::max<double>(static_cast<double>(from) * Day, static_cast<double>(window.start)),
                        std::min<double>(static_cast<double>(to) * Day, static_cast<double>(window.end)),
                        units.Rain(m.rain * 100)});
    }
    monthRain.bars = {{"rain-month", "Rain per month", "#2874a6", bars}};
    html += SvgPlot(monthRain) + "\n";

    PlotSpec highWind;
    highWind.name = "year-wind";
    highWind.title = "Highest wind of each day";
    highWind.window = window;
    highWind.ticks = TimeTicks::Months;
    highWind.timeLabel = "Date";
    highWind.left = {.label = std::string("Wind (") + units.SpeedUnit() + ")", .fromZero = true};
    highWind.lines = {{"high-wind", "Highest wind", "#8e44ad", daily(wind)}};
    html += SvgPlot(highWind) + "\n</section>\n";
    return html + PageEnd(writtenAt);
}

}  // namespace vtl
