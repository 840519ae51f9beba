// Reading the report's pages back: the plots by name, their points and bars turned back into
// times and values through the axes each plot declares, and the tables' items.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/MiniXml.h"

namespace vtl::test {

// t is in the plot's own seconds and v in the units its axis shows. Both are worked back from
// drawn coordinates, so compare them with a tolerance.
struct ReadPoint {
    double t, v;
};
// t0 and t1 are the bar's left and right edges as times, and v is the value at the end away from
// the zero line.
struct ReadBar {
    double t0, t1, v;
};

// Keeps a reference to the svg node and copies nothing of its children, so the ReadPage that owns
// the document must outlive it.
class ReadPlot {
public:
    explicit ReadPlot(const XmlNode& svg) : svg_(svg) {
        start_ = std::stod(svg.Attr("data-start"));
        end_ = std::stod(svg.Attr("data-end"));
        leftMin_ = std::stod(svg.Attr("data-left-min"));
        leftMax_ = std::stod(svg.Attr("data-left-max"));
        // A plot without a right axis keeps the range 0 to 1 set at the members.
        if (svg.Has("data-right-min")) {
            rightMin_ = std::stod(svg.Attr("data-right-min"));
            rightMax_ = std::stod(svg.Attr("data-right-max"));
        }
        std::vector<const XmlNode*> frames;
        svg.Find([](const XmlNode& n) { return n.name == "rect" && n.Has("class") && n.Attr("class") == "frame"; }, frames);
        // The frame's rectangle is the base of both conversions below; with none or several the
        // pixels could not be placed, so the reading stops here.
        if (frames.size() != 1) throw std::runtime_error("one frame expected");
        x_ = std::stod(frames[0]->Attr("x"));
        y_ = std::stod(frames[0]->Attr("y"));
        w_ = std::stod(frames[0]->Attr("width"));
        h_ = std::stod(frames[0]->Attr("height"));
    }

    // Linear from the frame's left edge: with x 50, width 720 and a window of 0 to 86400, pixel
    // 410 is halfway and gives 43200.
    double Time(double px) const { return start_ + (px - x_) / w_ * (end_ - start_); }
    double Value(double py, bool right = false) const {
        double lo = right ? rightMin_ : leftMin_, hi = right ? rightMax_ : leftMax_;
        // Pixels grow downward, so the distance is taken from the frame's bottom. With y 10,
        // height 200 and an axis of 20 to 60, pixel 60 is 150 above the bottom and gives 50.
        return lo + (y_ + h_ - py) / h_ * (hi - lo);
    }

    // The series' segments: each polyline, and each lone circle, in document order.
    std::vector<std::vector<ReadPoint>> Segments(const std::string& series, bool right = false) const {
        std::vector<std::vector<ReadPoint>> segments;
        for (const auto& child : Group(series).children) {
            if (child->name == "polyline") {
                segments.emplace_back();
                std::istringstream in(child->Attr("points"));
                std::string pair;
                while (in >> pair) {
                    std::size_t comma = pair.find(',');
                    segments.back().push_back({Time(std::stod(pair.substr(0, comma))),
                                               Value(std::stod(pair.substr(comma + 1)), right)});
                }
            } else if (child->name == "circle") {
                // A circle becomes a segment of one point, so a series drawn as dots has as many
                // segments as dots.
                segments.push_back({{Time(std::stod(child->Attr("cx"))),
                                     Value(std::stod(child->Attr("cy")), right)}});
            }
        }
        return segments;
    }
    std::vector<ReadBar> Bars(const std::string& series) const {
        std::vector<ReadBar> bars;
        // The pixel row of the value 0 on the left axis. With y 10, height 200 and an axis of -10
        // to 30 it is 210 - 50 = 160.
        double zero = y_ + h_ - (0 - leftMin_) / (leftMax_ - leftMin_) * h_;
        for (const auto& child : Group(series).children) {
            double x = std::stod(child->Attr("x")), y = std::stod(child->Attr("y"));
            double height = std::stod(child->Attr("height"));
            // A bar that begins above the zero row ends at its top edge; otherwise it hangs down
            // and ends at its lower edge. With zero at 160, a bar at 160 of height 25 ends at 185,
            // which is -5. The 0.05 allows for rounded coordinates.
            double top = y < zero - 0.05 ? y : y + height;
            bars.push_back({Time(x), Time(x + std::stod(child->Attr("width"))), Value(top)});
        }
        return bars;
    }
    bool SaysNoData() const {
        std::vector<const XmlNode*> empty;
        svg_.Find([](const XmlNode& n) { return n.Has("class") && n.Attr("class") == "empty"; }, empty);
        return !empty.empty();
    }
    std::string Title() const { return svg_.All("title").at(0)->text; }
    // The time window, in the plot's own seconds (days since 1970 x 86400 + local seconds).
    double Start() const { return start_; }
    double End() const { return end_; }

private:
    // Two groups of the same name throw just as a missing one does, so a series drawn twice is not
    // read by halves.
    const XmlNode& Group(const std::string& series) const {
        std::vector<const XmlNode*> groups;
        svg_.Find([&](const XmlNode& n) { return n.name == "g" && n.Has("data-series") && n.Attr("data-series") == series; }, groups);
        if (groups.size() != 1) throw std::runtime_error("no series " + series);
        return *groups[0];
    }
    const XmlNode& svg_;
    double start_, end_, leftMin_, leftMax_, rightMin_ = 0, rightMax_ = 1, x_, y_, w_, h_;
};

// Owns the parsed document; plots taken from it point into it, so keep the page in a variable
// while they are in use.
class ReadPage {
public:
    explicit ReadPage(const std::string& path) : doc_(MiniXml::Parse(ReadBytes(path))) {}

    ReadPlot Plot(const std::string& name) const {
        for (const XmlNode* svg : doc_->All("svg"))
            if (svg->Attr("data-plot") == name) return ReadPlot(*svg);
        throw std::runtime_error("no plot " + name);
    }
    std::size_t PlotCount() const { return doc_->All("svg").size(); }
    // Table rows by their item: the cells' texts after the heading.
    std::map<std::string, std::vector<std::string>> Items() const {
        std::map<std::string, std::vector<std::string>> items;
        for (const XmlNode* row : doc_->All("tr")) {
            if (!row->Has("data-item")) continue;
            // Rows that share an item add their cells to one list, in document order.
            std::vector<std::string>& cells = items[row->Attr("data-item")];
            for (const auto& cell : row->children)
                if (cell->name == "td") cells.push_back(cell->DeepText());
        }
        return items;
    }
    // The notes on files read only in part, by file.
    std::map<std::string, std::string> Notes() const {
        std::map<std::string, std::string> notes;
        // Several notes on one file are joined into one text, so the map's size counts files and
        // not notes.
        for (const XmlNode* item : doc_->All("li"))
            if (item->Has("data-file")) notes[item->Attr("data-file")] += item->DeepText();
        return notes;
    }
    const XmlNode& Document() const { return *doc_; }

private:
    std::unique_ptr<XmlNode> doc_;
};

}  // namespace vtl::test
