// Turning samples into what a plot draws: points reduced to one per time bucket, joined into
// lines that break where there was no value for longer than the gap allows (a gap is shown as
// a gap, never as a line to zero), and sums per interval for bars. Each is fed one point at a
// time, so the points themselves need not be kept.
#pragma once

#include <map>
#include <vector>

namespace vtl {

struct PlotPoint {
    double t = 0;  // civil seconds
    double v = 0;
};
using PlotSegment = std::vector<PlotPoint>;

struct PlotBar {
    double t0 = 0, t1 = 0;
    double v = 0;
};

struct TimeWindow {
    long long start = 0, end = 0;
    bool Holds(double t) const { return t >= start && t <= end; }
};

enum class Reduce { Mean, Max, Min };

// One point per non-empty bucket (at the mean time of what fell into it), in time order;
// points outside the window are left out. A new segment starts where two neighbouring points
// are more than `gapSeconds` apart.
class LineBuckets {
public:
    LineBuckets(TimeWindow window, long bucketSeconds);
    void Add(PlotPoint p);
    std::vector<PlotSegment> Segments(double gapSeconds, Reduce reduce) const;

private:
    struct Bucket {
        int count = 0;
        double timeSum = 0, sum = 0, max, min;
    };
    TimeWindow window_;
    long bucketSeconds_;
    std::vector<Bucket> buckets_;
};

// The running total of the points inside the window, in time order, as a line of the highest
// total in each bucket. The points may come in any order: the total is summed in time order
// (the earlier of two at the same time first), so only the points that add something are kept.
// The points are never negative.
class RunningTotalLine {
public:
    RunningTotalLine(TimeWindow window, long bucketSeconds);
    void Add(PlotPoint p);
    std::vector<PlotSegment> Segments(double gapSeconds) const;

private:
    struct Bucket {
        int count = 0;
        double timeSum = 0, lastTime;
    };
    TimeWindow window_;
    long bucketSeconds_;
    std::vector<Bucket> buckets_;
    std::vector<PlotPoint> adding_;
};

// Sums per interval of `seconds`, aligned to multiples of it (whole hours, whole days); only
// intervals with a sample appear. Bars are clipped to the window.
class BarSums {
public:
    BarSums(TimeWindow window, long seconds) : window_(window), seconds_(seconds) {}
    void Add(PlotPoint p);
    std::vector<PlotBar> Bars() const;

private:
    TimeWindow window_;
    long seconds_;
    std::map<long long, double> sums_;
};

// The same for points at hand.
std::vector<PlotSegment> BucketLine(const std::vector<PlotPoint>& points, TimeWindow window,
                                    long bucketSeconds, double gapSeconds, Reduce reduce);
std::vector<PlotBar> SumBars(const std::vector<PlotPoint>& points, TimeWindow window, long seconds);

}  // namespace vtl
