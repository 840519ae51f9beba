#include "station/RainCounter.h"

#include <sstream>

namespace vtl {

void RainCounter::Sample(double counterMm, std::int64_t at) {
    if (lastCounter_) total_ += counterMm >= *lastCounter_ ? counterMm - *lastCounter_ : counterMm;
    lastCounter_ = counterMm;
    if (!points_.empty() && points_.back().at / 60 == at / 60 && points_.back().at <= at)
        points_.back() = {at, total_};
    else
        points_.push_back({at, total_});
    // Keep one point older than the window: it is the total at the window's start.
    while (points_.size() > 2 && points_[1].at <= at - Window) points_.pop_front();
}

double RainCounter::Since(std::int64_t from) const {
    // The total at `from` is the newest point at or before it; before the first sample, the
    // first point (the base).
    double base = points_.empty() ? total_ : points_.front().total;
    for (const Point& p : points_) {
        if (p.at > from) break;
        base = p.total;
    }
    return total_ - base;
}

std::string RainCounter::Save() const {
    std::ostringstream out;
    out.precision(10);
    out << (lastCounter_ ? 1 : 0) << ' ' << lastCounter_.value_or(0) << ' ' << total_ << ' '
        << midnightTotal_ << ' ' << points_.size();
    for (const Point& p : points_) out << ' ' << p.at << ' ' << p.total;
    return out.str();
}

void RainCounter::Load(const std::string& text) {
    std::istringstream in(text);
    int hasLast = 0;
    double last = 0, total = 0, midnight = 0;
    std::size_t count = 0;
    RainCounter loaded;
    if (!(in >> hasLast >> last >> total >> midnight >> count) || count > 2 * 24 * 60 + 2) return;
    for (std::size_t i = 0; i < count; ++i) {
        Point p{};
        if (!(in >> p.at >> p.total)) return;
        loaded.points_.push_back(p);
    }
    if (hasLast != 0) loaded.lastCounter_ = last;
    loaded.total_ = total;
    loaded.midnightTotal_ = midnight;
    *this = loaded;
}

}  // namespace vtl

