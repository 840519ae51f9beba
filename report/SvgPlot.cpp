/*
 * Draws one plot as an SVG element, returned as text. SvgPlot first settles the value range of
 * each axis from the data, then writes title, legend, frame, axes, time grid, bars and lines in
 * that order, since SVG paints later elements over earlier ones. X maps civil seconds and Range::Y
 * maps values to drawing units, and both the grid and the data go through them, so they line up.
 * Text from the plot's description is escaped by XmlText, while colours are written as given.
 */
#include "report/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "util/CivilDays.h"

namespace vtl {

namespace {

constexpr double Width = 900, Height = 280;
constexpr double Left = 66, Right = 66, Top = 42, Bottom = 46;
// The margins leave a box of 768 by 192 units inside the 900 by 280 drawing.
constexpr double BoxWidth = Width - Left - Right, BoxHeight = Height - Top - Bottom;
constexpr long Hour = 3600, Day = 86400;
constexpr const char* MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A tenth of a drawing unit is fine enough for the eye and keeps long polylines short.
std::string Num(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

std::string Two(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

// SVG's y grows downwards, so min lies at the bottom of the box: in a range of 0 to 1, value 0
// gives 234 and value 1 gives 42. max must differ from min.
struct Range {
    double min = 0, max = 1, step = 0.2;
    double Y(double v) const { return Top + BoxHeight - (v - min) / (max - min) * BoxHeight; }
};

// Widens lo and hi to whole multiples of a round step, aiming at about five steps. From 3 to 47
// the rough step is 8.8, the next round one is 10, and the axis runs from 0 to 50.
Range NiceRange(double lo, double hi, bool fromZero) {
    if (fromZero) lo = std::min(lo, 0.0);
    // Sums of decimals differ in their last bits; a span that small is one value.
    if (hi - lo <= 1e-9 * std::max(1.0, std::fabs(hi))) hi = lo;
    // A single value needs some span around it: 50 becomes 47.5 to 52.5. When the axis starts from
    // zero, a lone 0 becomes 0 to 1 instead of -1 to 1.
    if (!(hi > lo)) {
        double pad = std::max(std::fabs(lo) * 0.05, 1.0);
        lo -= pad;
        hi += pad;
        if (fromZero && lo < 0 && hi > 0) lo = 0;
    }
    // The span is above zero by now, which log10 needs.
    double rough = (hi - lo) / 5;
    double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    // The magnitude is the power of ten at or below the rough step, so one of these factors
    // reaches it, 10 at the latest.
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = m * magnitude;
        if (step >= rough) break;
    }
    Range r;
    r.step = step;
    // The small allowance keeps rounding errors from adding an empty step: a quotient of
    // 3.0000000001 counts as 3 for the upper end, and 2.9999999999 as 3 for the lower.
    r.min = std::floor(lo / step + 1e-9) * step;
    r.max = std::ceil(hi / step - 1e-9) * step;
    if (r.max <= r.min) r.max = r.min + step;
    return r;
}

// As many decimals as the step has: a step of 2.5 labels its 7.5 as such, not as "8".
int Decimals(double step) {
    constexpr int MostDecimals = 9;
    double scaled = step;
    for (int decimals = 0; decimals < MostDecimals; ++decimals, scaled *= 10) {
        // A step of 0.25 is scaled to 2.5 and then 25, which is whole, so its labels get two
        // decimals. The tolerance absorbs the error of repeated multiplication.
        if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, scaled)) return decimals;
    }
    return MostDecimals;
}

std::string Label(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // A small negative value can round to "-0.0"; a text made up of zeros loses its minus sign.
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
    return text;
}

struct TimeTick {
    long long t;
    std::string label;  // empty: a grid line only
    bool strong;        // a day (or a month) begins
};

std::vector<TimeTick> TimeTicksOf(const PlotSpec& spec) {
    const long long start = spec.window.start, end = spec.window.end, span = end - start;
    std::vector<TimeTick> ticks;
    auto dayLabel = [](long long t) {
        LocalTime lt = LocalTimeOfCivilSeconds(t);
        return Two(lt.month) + "-" + Two(lt.day);
    };
    if (spec.ticks == TimeTicks::Hours) {
        long step = Hour;
        // Takes the shortest step that divides the span at most ten times. For 24 hours, steps of
        // one and two hours give 24 and 12, so three hours is chosen, with 8.
        for (long s : {Hour, 2 * Hour, 3 * Hour, 6 * Hour, 12 * Hour, Day})
            if (span / s <= 10) {
                step = s;
                break;
            }
        // Rounding the start up puts ticks on whole multiples of the step rather than at distances
        // from the window's edge: a start of 5000 with a step of 3600 gives 7200 first.
        for (long long t = (start + step - 1) / step * step; t <= end; t += step) {
            LocalTime lt = LocalTimeOfCivilSeconds(t);
            bool midnight = t % Day == 0;
            ticks.push_back({t, midnight ? dayLabel(t) : Two(lt.hour) + ":" + Two(lt.minute), midnight});
        }
    } else if (spec.ticks == TimeTicks::Days) {
        // Seven days get a label on each day, 31 days on every third.
        long labelEvery = span <= 10 * Day ? 1 : span <= 20 * Day ? 2 : 3;
        for (long long t = (start + Day - 1) / Day * Day; t <= end; t += Day) {
            // Counting from the epoch and not from the window's start keeps the labels on the same
            // dates as the window moves on.
            bool labelled = (t / Day) % labelEvery == 0;
            ticks.push_back({.t = t, .label = labelled ? dayLabel(t) : "", .strong = true});
        }
    } else {
        LocalTime lt = LocalTimeOfCivilSeconds(start);
        int year = lt.year, month = lt.month;
        bool first = true;
        for (;;) {
            // The month is advanced before its tick is made, so the ticks begin with the month
            // after the one the window starts in.
            if (++month > 12) {
                month = 1;
                ++year;
            }
            long long t = DaysSinceEpoch(year, month, 1) * static_cast<long long>(Day);
            if (t > end) break;
            std::string label = MonthNames[month - 1];
            // A window starting in November 1997 is labelled "Dec 1997", "Jan 1998", "Feb" and so
            // on.
            if (month == 1 || first) label += " " + std::to_string(year);
            ticks.push_back({.t = t, .label = label, .strong = true});
            first = false;
        }
    }
    return ticks;
}

// The window must have a length above zero, as the span divides here. Its middle lands at 66 + 384
// = 450.
double X(const PlotSpec& spec, double t) {
    double span = static_cast<double>(spec.window.end - spec.window.start);
    return Left + (t - spec.window.start) / span * BoxWidth;
}

// Widens lo and hi rather than setting them, so the caller starts with lo at plus and hi at minus
// infinity. Bars count for the left axis alone, the one they are drawn against.
void DataRange(const PlotSpec& spec, bool right, double& lo, double& hi, bool& any) {
    for (const PlotLine& line : spec.lines) {
        if (line.rightAxis != right) continue;
        for (const PlotSegment& seg : line.segments)
            for (const PlotPoint& p : seg) {
                lo = std::min(lo, p.v);
                hi = std::max(hi, p.v);
                any = true;
            }
    }
    if (right) return;
    for (const PlotBars& bars : spec.bars)
        for (const PlotBar& b : bars.bars) {
            lo = std::min(lo, b.v);
            hi = std::max(hi, b.v);
            any = true;
        }
}

constexpr bool LeftAxis = false, RightAxis = true;
// A legend entry is a dot (a series of points) or a swatch.
constexpr bool Swatch = false;

Range AxisRange(const PlotSpec& spec, const PlotAxis& axis, bool right, bool& any) {
    if (axis.compass) {
        any = true;
        // Fixed at quarter turns, whatever the data, so that ValueAxis can match its five ticks to
        // the five compass letters.
        return Range{0, 360, 90};
    }
    double lo = INFINITY, hi = -INFINITY;
    DataRange(spec, right, lo, hi, any);
    // Without values lo and hi are still infinite and would spoil the arithmetic of NiceRange.
    if (!any) return NiceRange(0, 1, axis.fromZero);
    return NiceRange(lo, hi, axis.fromZero);
}

void ValueAxis(std::string& svg, const PlotAxis& axis, const Range& r, bool right) {
    const double x = right ? Left + BoxWidth : Left;
    const int decimals = Decimals(r.step);
    const char* compass[] = {"N", "E", "S", "W", "N"};
    const int count = static_cast<int>(std::lround((r.max - r.min) / r.step));
    for (int index = 0; index <= count && index <= 50; ++index) {
        // Multiplying the index avoids the drift that adding the step again and again would build
        // up. Grid lines are drawn for the left axis alone, so two scales do not lay two grids
        // over each other.
        double v = r.min + index * r.step;
        double y = r.Y(v);
        if (!right)
            svg += "<line class=\"grid\" x1=\"" + Num(Left) + "\" y1=\"" + Num(y) + "\" x2=\"" +
                   Num(Left + BoxWidth) + "\" y2=\"" + Num(y) + "\"/>";
        std::string text = axis.compass && index < 5 ? compass[index] : Label(v, decimals);
        svg += "<text class=\"tick\" x=\"" + Num(right ? x + 6 : x - 6) + "\" y=\"" + Num(y + 4) +
               "\" text-anchor=\"" + (right ? "start" : "end") + "\">" + text + "</text>";
    }
    // The label is turned about its own anchor point, which therefore stays where it is placed.
    double labelX = right ? Width - 14 : 16, labelY = Top + BoxHeight / 2;
    svg += "<text class=\"axis-label\" x=\"" + Num(labelX) + "\" y=\"" + Num(labelY) +
           "\" text-anchor=\"middle\" transform=\"rotate(" + (right ? "90 " : "-90 ") +
           Num(labelX) + " " + Num(labelY) + ")\">" + XmlText(axis.label) + "</text>";
}

}  // namespace

std::string XmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Control characters, tabs and line ends included, become a question mark, as XML
                // 1.0 forbids nearly all of them. The cast matters where char is signed: the bytes
                // of a UTF-8 character would be negative, fall below 0x20 and be lost.
                out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
        }
    }
    return out;
}

std::string SvgPlot(const PlotSpec& spec) {
    bool anyLeft = false, anyRight = false;
    Range left = AxisRange(spec, spec.left, LeftAxis, anyLeft);
    Range right = spec.right ? AxisRange(spec, *spec.right, RightAxis, anyRight) : Range{};
    // Worked out from the series themselves, because a compass axis reports data even when there
    // is none.
    bool anyData = !spec.bars.empty() && std::any_of(spec.bars.begin(), spec.bars.end(),
                                                     [](const PlotBars& b) { return !b.bars.empty(); });
    for (const PlotLine& line : spec.lines)
        for (const PlotSegment& seg : line.segments) anyData = anyData || !seg.empty();

    // The window and the axis ranges are also written as data attributes, from which drawn
    // coordinates can be turned back into times and values.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" viewBox=\"0 0 " +
                      Num(Width) + " " + Num(Height) + "\" role=\"img\" aria-label=\"" +
                      XmlText(spec.title) + "\" data-plot=\"" + XmlText(spec.name) +
                      "\" data-start=\"" + std::to_string(spec.window.start) + "\" data-end=\"" +
                      std::to_string(spec.window.end) + "\" data-left-min=\"" + Label(left.min, 6) +
                      "\" data-left-max=\"" + Label(left.max, 6) + "\"";
    if (spec.right)
        svg += " data-right-min=\"" + Label(right.min, 6) + "\" data-right-max=\"" +
               Label(right.max, 6) + "\"";
    svg += "><title>" + XmlText(spec.title) + "</title>";
    svg += "<text class=\"title\" x=\"" + Num(Width / 2) + "\" y=\"17\" text-anchor=\"middle\">" +
           XmlText(spec.title) + "</text>";

    // Legend, left to right under the title.
    double lx = Left;
    auto legend = [&](const std::string& label, const std::string& color, bool dot) {
        if (dot) {
            svg += "<circle cx=\"" + Num(lx + 7) + "\" cy=\"30\" r=\"3\" fill=\"" + color + "\"/>";
        } else {
            svg += "<rect x=\"" + Num(lx) + "\" y=\"27\" width=\"14\" height=\"6\" fill=\"" + color +
                   "\"/>";
        }
        svg += "<text class=\"legend\" x=\"" + Num(lx + 18) + "\" y=\"34\">" + XmlText(label) +
               "</text>";
        // The text's width is not known here, so it is estimated at 6.5 units a byte: a label of 8
        // bytes moves the next entry by 82.
        lx += 30 + 6.5 * static_cast<double>(label.size());
    };
    for (const PlotBars& bars : spec.bars) legend(bars.label, bars.color, Swatch);
    for (const PlotLine& line : spec.lines) legend(line.label, line.color, line.dots);

    svg += "<rect class=\"frame\" x=\"" + Num(Left) + "\" y=\"" + Num(Top) + "\" width=\"" +
           Num(BoxWidth) + "\" height=\"" + Num(BoxHeight) + "\"/>";
    ValueAxis(svg, spec.left, left, LeftAxis);
    if (spec.right) ValueAxis(svg, *spec.right, right, RightAxis);
    for (const TimeTick& tick : TimeTicksOf(spec)) {
        double x = X(spec, static_cast<double>(tick.t));
        svg += "<line class=\"" + std::string(tick.strong ? "grid day" : "grid") + "\" x1=\"" +
               Num(x) + "\" y1=\"" + Num(Top) + "\" x2=\"" + Num(x) + "\" y2=\"" +
               Num(Top + BoxHeight) + "\"/>";
        if (!tick.label.empty())
            svg += "<text class=\"tick\" x=\"" + Num(x) + "\" y=\"" + Num(Top + BoxHeight + 16) +
                   "\" text-anchor=\"middle\">" + tick.label + "</text>";
    }
    svg += "<text class=\"axis-label\" x=\"" + Num(Left + BoxWidth / 2) + "\" y=\"" +
           Num(Height - 8) + "\" text-anchor=\"middle\">" + XmlText(spec.timeLabel) + "</text>";

    for (const PlotBars& bars : spec.bars) {
        svg += "<g class=\"bars\" data-series=\"" + XmlText(bars.name) + "\" fill=\"" + bars.color +
               "\">";
        for (const PlotBar& b : bars.bars) {
            double x0 = X(spec, b.t0), x1 = X(spec, b.t1);
            // A bar stands on the zero line, or on the bottom of the box when the axis begins
            // above zero. A value below zero hangs down from that line, which is why the rectangle
            // takes the smaller y as its top and the absolute difference as its height.
            double y = left.Y(std::max(b.v, left.min)), y0 = left.Y(std::max(0.0, left.min));
            // The 0.4 leaves a gap between neighbours, and the minimum of 0.6 keeps thin bars
            // visible. An hour in a 31-day window is 768 / 744, about 1.03 units, and is drawn
            // 0.63 wide.
            svg += "<rect x=\"" + Num(x0) + "\" y=\"" + Num(std::min(y, y0)) + "\" width=\"" +
                   Num(std::max(x1 - x0 - 0.4, 0.6)) + "\" height=\"" + Num(std::fabs(y0 - y)) +
                   "\"/>";
        }
        svg += "</g>";
    }
    for (const PlotLine& line : spec.lines) {
        // A line marked for the right axis needs spec.right; without it the default range of 0 to
        // 1 would scale the line and no axis would show that.
        const Range& r = line.rightAxis ? right : left;
        svg += "<g class=\"" + std::string(line.dots ? "dots" : "line") + "\" data-series=\"" +
               XmlText(line.name) + "\"" +
               (line.dots ? " fill=\"" + line.color + "\""
                          : " fill=\"none\" stroke=\"" + line.color + "\"") +
               ">";
        for (const PlotSegment& seg : line.segments) {
            // A polyline of one point has no length to draw, so a lone point in a line series
            // becomes a small circle. It carries its own fill because the group around it has
            // none.
            if (line.dots || seg.size() == 1) {
                for (const PlotPoint& p : seg)
                    svg += "<circle cx=\"" + Num(X(spec, p.t)) + "\" cy=\"" + Num(r.Y(p.v)) +
                           "\" r=\"" + (line.dots ? "1.8" : "1.5") + "\"" +
                           (line.dots ? "" : " fill=\"" + line.color + "\"") + "/>";
                continue;
            }
            // One polyline for each segment leaves the gaps between segments open.
            svg += "<polyline points=\"";
            for (std::size_t i = 0; i < seg.size(); ++i)
                svg += (i ? " " : "") + Num(X(spec, seg[i].t)) + "," + Num(r.Y(seg[i].v));
            svg += "\"/>";
        }
        svg += "</g>";
    }
    // The frame and axes are still drawn, so an empty plot keeps its size and place on the page.
    if (!anyData)
        svg += "<text class=\"empty\" x=\"" + Num(Left + BoxWidth / 2) + "\" y=\"" +
               Num(Top + BoxHeight / 2) + "\" text-anchor=\"middle\">No data in this period</text>";
    return svg + "</svg>";
}

}  // namespace vtl
