/*
 * Sorts each sample, as it is read, into one day's extremes and into the plot buckets of the
 * spans, converting to the page's units on the way. Start fixes the day and the windows from the
 * newest sample, so it has to come before the first Take. Take then feeds the rain counter, the
 * day's extremes and the spans whose window holds the sample. Without a newest sample no span
 * exists, and Take only moves the rain counter on.
 */
#include "report/IndexData.h"

#include <functional>

namespace vtl {

namespace {

// The first sample with the value keeps its place: a later one must do better.
template <class Value, class Better>
void Keep(std::optional<WeatherSample>& kept, const WeatherSample& s,
          std::optional<Value> WeatherSample::*value, Better better) {
    // Callers test the field first, and kept is only filled from a sample that passed that test,
    // so both dereferences find a value.
    if (!kept || better(*(s.*value), *((*kept).*value))) kept = s;
}

}  // namespace

// The extra slot is for a time equal to window.end: a day in 60-second buckets reaches index 1440
// and so needs 1441 slots. A gust of -1 marks a slot as empty.
DirectionBuckets::DirectionBuckets(TimeWindow window, long bucketSeconds)
    : window_(window),
      bucketSeconds_(bucketSeconds),
      best_(static_cast<std::size_t>((window.end - window.start) / bucketSeconds + 1),
            {-1.0, {}}) {}

void DirectionBuckets::Add(PlotPoint direction, double gust) {
    // This test has to come before the index is worked out, or a time outside the window would
    // reach beyond best_.
    if (!window_.Holds(direction.t)) return;
    auto& slot = best_[static_cast<std::size_t>((direction.t - window_.start) / bucketSeconds_)];
    if (gust > slot.first) slot = {gust, direction};
}

std::vector<PlotSegment> DirectionBuckets::Dots() const {
    PlotSegment dots;
    // Only slots still at -1 are skipped; a gust of 0 gives a dot.
    for (const auto& [gust, point] : best_)
        if (gust >= 0) dots.push_back(point);
    return {dots};
}

// The window is declared first in SpanData and so is initialised before the buckets that are built
// from it.
SpanData::SpanData(const Span& span, long long latest)
    : window{latest - span.seconds, latest},
      temperature(window, span.bucket),
      dewPoint(window, span.bucket),
      windChill(window, span.bucket),
      gust(window, span.bucket),
      pressure(window, span.bucket),
      humidity(window, span.bucket),
      direction(window, span.bucket),
      rain(window, span.rainBar),
      rainTotal(window, span.bucket) {}

void DayExtremes::Take(const WeatherSample& s) {
    if (s.when < dayStart || s.when >= dayStart + DaySeconds) return;
    // The first sample with a temperature fills both highF and lowF, so neither is ever set
    // without the other. The same holds for pressure and humidity, and the page relies on it.
    if (s.outdoorF) {
        Keep(highF, s, &WeatherSample::outdoorF, std::greater<>{});
        Keep(lowF, s, &WeatherSample::outdoorF, std::less<>{});
    }
    if (s.gustKmh) Keep(highGust, s, &WeatherSample::gustKmh, std::greater<>{});
    if (s.pressure) {
        Keep(highPressure, s, &WeatherSample::pressure, std::greater<>{});
        Keep(lowPressure, s, &WeatherSample::pressure, std::less<>{});
    }
    if (s.humidity) {
        Keep(highHumidity, s, &WeatherSample::humidity, std::greater<>{});
        Keep(lowHumidity, s, &WeatherSample::humidity, std::less<>{});
    }
}

void IndexData::Start(const std::optional<WeatherSample>& last) {
    last_ = last;
    if (!last) return;
    // Integer division drops the time of day: 100000 becomes 86400, the start of that day.
    today_.dayStart = last->when / DaySeconds * DaySeconds;
    for (std::size_t i = 0; i < SpanCount; ++i) spans_[i].emplace(Spans[i], last->when);
}

void IndexData::Take(const WeatherSample& s) {
    // Rain is counted from every sample: the first in the plots' spans adds what fell since
    // the one before it.
    const int rain = rain_.Next(s);
    if (!last_) return;
    today_.Take(s);
    const double t = static_cast<double>(s.when);
    for (std::optional<SpanData>& span : spans_) {
        if (!span->window.Holds(t)) continue;
        if (s.outdoorF) {
            span->temperature.Add({t, units_.Temperature(*s.outdoorF)});
            if (s.humidity)
                if (auto dew = DewPointF(*s.outdoorF, *s.humidity))
                    span->dewPoint.Add({t, units_.Temperature(*dew)});
            if (s.gustKmh)
                if (auto chill = WindChillF(*s.outdoorF, *s.gustKmh))
                    span->windChill.Add({t, units_.Temperature(*chill)});
        }
        if (s.gustKmh) {
            span->gust.Add({t, units_.Speed(*s.gustKmh)});
            if (s.gustSector)
                span->direction.Add({t, SectorDegrees(*s.gustSector)}, static_cast<double>(*s.gustKmh));
        }
        if (s.pressure) span->pressure.Add({t, units_.Pressure(*s.pressure)});
        if (s.humidity) span->humidity.Add({t, static_cast<double>(*s.humidity)});
        if (s.rainToday) {
            // The increment goes in, not the day's count: a count going from 40 to 45 adds 5 to
            // the bar and to the running total.
            span->rain.Add({t, units_.Rain(rain)});
            span->rainTotal.Add({t, units_.Rain(rain)});
        }
    }
}

}  // namespace vtl
