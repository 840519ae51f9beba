// One time plot as an SVG element, written by hand: a title, a legend, a value axis on the left
// (and optionally one on the right), a time axis, lines, dots and bars. The root element carries
// its time span and axis ranges, and the frame is the one rectangle of class "frame", so a
// reader of the SVG can turn coordinates back into values.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/PlotData.h"

namespace vtl {

struct PlotLine {
    std::string name;   // data-series, for readers of the SVG
    std::string label;  // in the legend
    std::string color;
    std::vector<PlotSegment> segments;
    bool rightAxis = false;
    bool dots = false;  // points only, no line
};

struct PlotBars {
    std::string name, label, color;
    std::vector<PlotBar> bars;  // on the left axis
};

struct PlotAxis {
    std::string label;  // with its unit
    bool fromZero = false;
    bool compass = false;  // 0-360 degrees, labelled N E S W N
};

enum class TimeTicks { Hours, Days, Months };

struct PlotSpec {
    std::string name;
    std::string title;
    TimeWindow window;
    TimeTicks ticks = TimeTicks::Hours;
    std::string timeLabel = "Local time";
    PlotAxis left;
    std::optional<PlotAxis> right;
    std::vector<PlotLine> lines;
    std::vector<PlotBars> bars;
};

std::string SvgPlot(const PlotSpec& spec);

// Text for XML and HTML: & < > " escaped; control characters become "?".
std::string XmlText(const std::string& text);

}  // namespace vtl
