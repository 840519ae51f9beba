// Turning samples into what a plot draws: points reduced to one per time bucket, joined into
// lines that break where there was no value for longer than the gap allows (a gap is shown as
// a gap, never as a line to zero), and sums per interval for bars.
#pragma once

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
std::vector<PlotSegment> BucketLine(const std::vector<PlotPoint>& points, TimeWindow window,
                                    long bucketSeconds, double gapSeconds, Reduce reduce);

// Sums per interval of `seconds`, aligned to multiples of it (whole hours, whole days); only
// intervals with a sample appear. Bars are clipped to the window.
std::vector<PlotBar> SumBars(const std::vector<PlotPoint>& points, TimeWindow window, long seconds);

// The running total of the points inside the window, in time order.
std::vector<PlotPoint> RunningTotal(std::vector<PlotPoint> points, TimeWindow window);

}  // namespace vtl
