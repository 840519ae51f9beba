// What index.html is made of, gathered one sample at a time as the logs are read: the last
// record, today's highs and lows and the buckets of every plot of the three spans. Its size
// depends on the spans, not on how many records the logs hold.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "report/DerivedWeather.h"
#include "report/PlotData.h"
#include "report/ReportUnits.h"
#include "report/SvgPlot.h"
#include "report/WeatherHistory.h"

namespace vtl {

struct Span {
    const char* id;
    const char* heading;
    long seconds;
    long bucket;  // one point per bucket
    TimeTicks ticks;
    long rainBar;
    const char* rainBarLabel;
};

inline constexpr long HourSeconds = 3600, DaySeconds = 86400;
inline constexpr Span Spans[] = {
    {"day", "Last 24 hours", DaySeconds, 60, TimeTicks::Hours, HourSeconds, "Rain per hour"},
    {"week", "Last 7 days", 7 * DaySeconds, 600, TimeTicks::Days, HourSeconds, "Rain per hour"},
    {"month", "Last 31 days", 31 * DaySeconds, 1800, TimeTicks::Days, DaySeconds, "Rain per day"},
};
inline constexpr std::size_t SpanCount = std::size(Spans);

// The direction of the strongest gust in each bucket (the first of equal ones): directions do
// not average.
class DirectionBuckets {
public:
    DirectionBuckets(TimeWindow window, long bucketSeconds);
    void Add(PlotPoint direction, double gust);
    std::vector<PlotSegment> Dots() const;

private:
    TimeWindow window_;
    long bucketSeconds_;
    std::vector<std::pair<double, PlotPoint>> best_;
};

// One span's plots, in the page's units.
struct SpanData {
    SpanData(const Span& span, long long latest);
    TimeWindow window;
    LineBuckets temperature, dewPoint, windChill, gust, pressure, humidity;
    DirectionBuckets direction;
    BarSums rain;
    RunningTotalLine rainTotal;
};

// The samples of one day that first reached each highest and lowest value.
struct DayExtremes {
    long long dayStart = 0;
    std::optional<WeatherSample> highF, lowF, highGust, highPressure, lowPressure, highHumidity,
        lowHumidity;
    void Take(const WeatherSample& s);
};

class IndexData : public SampleSink {
public:
    explicit IndexData(const ReportUnits& units) : units_(units) {}
    void Start(const std::optional<WeatherSample>& last) override;
    void Take(const WeatherSample& sample) override;

    const std::optional<WeatherSample>& Last() const { return last_; }
    const DayExtremes& Today() const { return today_; }
    const SpanData& SpanOf(std::size_t i) const { return *spans_.at(i); }

private:
    ReportUnits units_;
    std::optional<WeatherSample> last_;
    DayExtremes today_;
    RainCounter rain_;
    std::array<std::optional<SpanData>, SpanCount> spans_;
};

}  // namespace vtl
