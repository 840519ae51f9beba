/*
 * Reduces a stream of points to the lines and bars of a plot. Points go in through Add, which
 * drops those outside the window and gathers the rest into buckets or intervals; Segments and Bars
 * then build the result without changing what was gathered. BucketLine and SumBars run the same
 * two steps over a ready list.
 */
#include "report/PlotData.h"

#include <algorithm>
#include <cmath>

namespace vtl {

namespace {

// Rounds down below zero as well, where plain division rounds towards zero: FloorDiv(-1, 3600) is
// -1, not 0. b must be positive.
long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The one more is for a point exactly at the window's end, which Holds accepts: 0 to 86400 in
// buckets of 3600 gives 25, and t = 86400 falls into index 24.
std::size_t BucketCount(TimeWindow window, long bucketSeconds) {
    return static_cast<std::size_t>((window.end - window.start) / bucketSeconds + 1);
}

// Points must arrive in time order. A distance equal to the gap still joins; a larger one opens a
// new segment.
void Join(std::vector<PlotSegment>& segments, PlotPoint p, double gapSeconds) {
    if (segments.empty() || p.t - segments.back().back().t > gapSeconds) segments.emplace_back();
    segments.back().push_back(p);
}

}  // namespace

// The infinite starting values let a bucket's first point set both extremes, whatever its sign.
LineBuckets::LineBuckets(TimeWindow window, long bucketSeconds)
    : window_(window),
      bucketSeconds_(bucketSeconds),
      buckets_(BucketCount(window, bucketSeconds), Bucket{0, 0, 0, -INFINITY, INFINITY}) {}

void LineBuckets::Add(PlotPoint p) {
    if (!window_.Holds(p.t)) return;
    // The window test above keeps this index within the vector.
    Bucket& b = buckets_[static_cast<std::size_t>((p.t - window_.start) / bucketSeconds_)];
    ++b.count;
    b.timeSum += p.t;
    b.sum += p.v;
    b.max = std::max(b.max, p.v);
    b.min = std::min(b.min, p.v);
}

std::vector<PlotSegment> LineBuckets::Segments(double gapSeconds, Reduce reduce) const {
    std::vector<PlotSegment> segments;
    for (const Bucket& b : buckets_) {
        if (b.count == 0) continue;
        PlotPoint p;
        p.t = b.timeSum / b.count;
        p.v = reduce == Reduce::Mean ? b.sum / b.count : reduce == Reduce::Max ? b.max : b.min;
        Join(segments, p, gapSeconds);
    }
    return segments;
}

RunningTotalLine::RunningTotalLine(TimeWindow window, long bucketSeconds)
    : window_(window),
      bucketSeconds_(bucketSeconds),
      buckets_(BucketCount(window, bucketSeconds), Bucket{0, 0, -INFINITY}) {}

void RunningTotalLine::Add(PlotPoint p) {
    if (!window_.Holds(p.t)) return;
    Bucket& b = buckets_[static_cast<std::size_t>((p.t - window_.start) / bucketSeconds_)];
    ++b.count;
    b.timeSum += p.t;
    b.lastTime = std::max(b.lastTime, p.t);
    // A zero leaves the total as it is, but it has already counted in its bucket, so dry stretches
    // still draw a flat line.
    if (p.v != 0) adding_.push_back(p);
}

std::vector<PlotSegment> RunningTotalLine::Segments(double gapSeconds) const {
    std::vector<PlotPoint> adding = adding_;
    std::stable_sort(adding.begin(), adding.end(),
                     [](const PlotPoint& a, const PlotPoint& b) { return a.t < b.t; });
    // The total only grows, so a bucket's highest is the total at its last point.
    std::vector<PlotSegment> segments;
    double total = 0;
    std::size_t next = 0;
    for (const Bucket& b : buckets_) {
        if (b.count == 0) continue;
        // Points of 2 at t = 10 and 3 at t = 50 in one bucket are drawn as a total of 5 at the
        // mean time, 30.
        for (; next < adding.size() && adding[next].t <= b.lastTime; ++next) total += adding[next].v;
        Join(segments, {b.timeSum / b.count, total}, gapSeconds);
    }
    return segments;
}

void BarSums::Add(PlotPoint p) {
    if (window_.Holds(p.t)) sums_[FloorDiv(static_cast<long long>(p.t), seconds_)] += p.v;
}

std::vector<PlotBar> BarSums::Bars() const {
    std::vector<PlotBar> bars;
    for (const auto& [index, sum] : sums_) {
        // An interval from 0 to 3600 in a window starting at 1800 gives a bar from 1800 to 3600.
        double t0 = std::max<double>(static_cast<double>(index * seconds_), window_.start);
        double t1 = std::min<double>(static_cast<double>((index + 1) * seconds_), window_.end);
        bars.push_back({t0, t1, sum});
    }
    return bars;
}

std::vector<PlotSegment> BucketLine(const std::vector<PlotPoint>& points, TimeWindow window,
                                    long bucketSeconds, double gapSeconds, Reduce reduce) {
    LineBuckets buckets(window, bucketSeconds);
    for (const PlotPoint& p : points) buckets.Add(p);
    return buckets.Segments(gapSeconds, reduce);
}

std::vector<PlotBar> SumBars(const std::vector<PlotPoint>& points, TimeWindow window, long seconds) {
    BarSums sums(window, seconds);
    for (const PlotPoint& p : points) sums.Add(p);
    return sums.Bars();
}

}  // namespace vtl
