/*
 * Reduces time-stamped values to the lines, bars and totals that a plot draws. The three public
 * functions are independent, and each leaves out points outside the window, both ends of which
 * count as inside. BucketLine counts its buckets from the window's start, whereas SumBars aligns
 * its intervals to multiples of their length.
 */
#include "report/PlotData.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vtl {

namespace {

struct Bucket {
    int count = 0;
    double timeSum = 0, sum = 0, max = -INFINITY, min = INFINITY;
};

// Plain division truncates toward zero, which would merge the intervals on both sides of 0; here
// -1 over 3600 gives -1, not 0.
long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

std::vector<PlotSegment> BucketLine(const std::vector<PlotPoint>& points, TimeWindow window,
                                    long bucketSeconds, double gapSeconds, Reduce reduce) {
    const long long span = window.end - window.start;
    // The extra bucket takes a point exactly at window.end: a span of 3600 with 600-second buckets
    // puts it at index 6, the seventh.
    std::vector<Bucket> buckets(static_cast<std::size_t>(span / bucketSeconds + 1));
    for (const PlotPoint& p : points) {
        if (!window.Holds(p.t)) continue;
        Bucket& b = buckets[static_cast<std::size_t>((p.t - window.start) / bucketSeconds)];
        ++b.count;
        b.timeSum += p.t;
        b.sum += p.v;
        b.max = std::max(b.max, p.v);
        b.min = std::min(b.min, p.v);
    }
    std::vector<PlotSegment> segments;
    double lastTime = -INFINITY;
    for (const Bucket& b : buckets) {
        if (b.count == 0) continue;
        PlotPoint p;
        p.t = b.timeSum / b.count;
        p.v = reduce == Reduce::Mean ? b.sum / b.count : reduce == Reduce::Max ? b.max : b.min;
        // The gap is measured between mean times, not bucket edges. With gapSeconds 600, means 600
        // apart stay joined and 601 apart break the line.
        if (segments.empty() || p.t - lastTime > gapSeconds) segments.emplace_back();
        segments.back().push_back(p);
        lastTime = p.t;
    }
    return segments;
}

std::vector<PlotBar> SumBars(const std::vector<PlotPoint>& points, TimeWindow window, long seconds) {
    std::map<long long, double> sums;
    for (const PlotPoint& p : points) {
        if (window.Holds(p.t)) sums[FloorDiv(static_cast<long long>(p.t), seconds)] += p.v;
    }
    std::vector<PlotBar> bars;
    for (const auto& [index, sum] : sums) {
        // An hourly bar from 3600 to 7200 in a window starting at 5400 is drawn from 5400.
        double t0 = std::max<double>(static_cast<double>(index * seconds), window.start);
        double t1 = std::min<double>(static_cast<double>((index + 1) * seconds), window.end);
        bars.push_back({t0, t1, sum});
    }
    return bars;
}

std::vector<PlotPoint> RunningTotal(std::vector<PlotPoint> points, TimeWindow window) {
    // Points are dropped before summing, so the total starts from zero inside the window; values
    // 2, 3, 1 become 2, 5, 6.
    std::erase_if(points, [&](const PlotPoint& p) { return !window.Holds(p.t); });
    std::stable_sort(points.begin(), points.end(),
                     [](const PlotPoint& a, const PlotPoint& b) { return a.t < b.t; });
    double total = 0;
    for (PlotPoint& p : points) {
        total += p.v;
        p.v = total;
    }
    return points;
}

}  // namespace vtl
