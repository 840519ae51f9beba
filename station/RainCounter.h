// Rain from a sensor's counter. Sensors send the rain since they started, never a rate; this
// keeps the program's own running total from the samples and answers the rain of the last
// hour, of the last 24 hours and since midnight from it.
//
//   sample rises          the rise is rain
//   sample falls          a new count (battery change, a counter that wrapped): the new
//                         value is the rain since it restarted, never a negative
//   first sample          the base: rain before it is not today's
//   a gap (no samples)    the rain of the gap counts when the next sample comes
//
// Times are wall-clock seconds since the epoch, so the samples survive a restart.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace vtl {

class RainCounter {
public:
    static constexpr std::int64_t Window = 24 * 3600;

    void Sample(double counterMm, std::int64_t at);
    // Another sensor's counter from now on: its first value is its base, not rain.
    void Rebase() { lastCounter_.reset(); }
    double LastHourMm(std::int64_t now) const { return Since(now - 3600); }
    double Last24HoursMm(std::int64_t now) const { return Since(now - Window); }
    double SinceMidnightMm() const { return total_ - midnightTotal_; }
    // A counter has been sampled (now or before a restart).
    bool Counting() const { return !points_.empty(); }
    // The day's count starts again (at midnight).
    void StartDay() { midnightTotal_ = total_; }

    // One line of text, and back; a damaged line leaves the counter as new.
    std::string Save() const;
    void Load(const std::string& text);

private:
    struct Point {
        std::int64_t at;
        double total;
    };
    double Since(std::int64_t from) const;

    std::optional<double> lastCounter_;
    double total_ = 0;  // every rain counted, mm
    double midnightTotal_ = 0;
    std::deque<Point> points_;  // at most one a minute, the last Window and one before it
};

}  // namespace vtl
