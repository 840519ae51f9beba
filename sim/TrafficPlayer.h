// Plays a traffic script on a timeline: each entry falls due when the delays before it have
// passed, counted from time 0, and a looping script starts over after its last entry (so it
// must hold some delay).
#pragma once

#include <vector>

#include "sim/TrafficScript.h"

namespace vtl {

class TrafficPlayer {
public:
    // Raises SimError for a looping script without any delay.
    TrafficPlayer(std::vector<ScriptEntry> script, bool loop);

    // Time of the next entry; infinity when the script has ended.
    double NextTime() const;
    // The entries due by `now`, in order, delays left out.
    std::vector<ScriptEntry> TakeDue(double now);

private:
    void SkipDelays();

    std::vector<ScriptEntry> script_;
    bool loop_;
    std::size_t next_ = 0;
    double nextTime_ = 0.0;
};

}  // namespace vtl
