// Lines of text that come from outside the program without being asked for: a child process's
// standard output, or datagrams. The platform's waits read them (only when readable, a bounded
// amount at a time) and end when a line or an event arrived; the owner takes them between waits.
#pragma once

#include <optional>
#include <string>

namespace vtl {

// What happened to the feed itself, each told once.
struct LineFeedEvent {
    enum class Kind { Ended, Started, Failed };
    Kind kind = Kind::Ended;
    std::string text;  // "rtl_433 ended (status 1)", for the status row and WX.ERR
};

class LineFeed {
public:
    virtual ~LineFeed() = default;
    // The next whole line, without its line end; empty when none has come.
    virtual std::optional<std::string> TakeLine() = 0;
    virtual std::optional<LineFeedEvent> TakeEvent() = 0;
    // True while nothing can come (the child is not running, the socket is not open).
    virtual bool Down() const = 0;
    // Lines thrown away for their length (they never reach the owner).
    virtual long OverlongLines() const = 0;
};

}  // namespace vtl
