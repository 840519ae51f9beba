// Bytes into whole lines, in bounded memory: a line longer than MaxLine is thrown away up to
// its end (and counted), and at most MaxQueued lines wait; past that the oldest go first.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace vtl {

class LineAssembler {
public:
    static constexpr std::size_t MaxLine = 16 * 1024;
    static constexpr std::size_t MaxQueued = 512;

    // Line ends are LF; a CR before one goes with it.
    void Feed(std::string_view bytes);
    // What is left when the source has ended is its last line.
    void Finish();
    std::optional<std::string> TakeLine();
    bool HasLine() const { return !lines_.empty(); }
    long Overlong() const { return overlong_; }
    long Dropped() const { return dropped_; }
    std::size_t Pending() const { return partial_.size(); }

private:
    void Complete();

    std::string partial_;
    bool skipping_ = false;  // inside a line already too long
    std::deque<std::string> lines_;
    long overlong_ = 0;
    long dropped_ = 0;
};

}  // namespace vtl
