/*
 * Walks the script with next_, adding each delay it passes to nextTime_. Between calls next_ rests
 * on an entry to play or at the end, since each step forward is followed by SkipDelays.
 */
#include "sim/TrafficPlayer.h"

#include <limits>

#include "sim/SimError.h"

namespace vtl {

TrafficPlayer::TrafficPlayer(std::vector<ScriptEntry> script, bool loop)
    : script_(std::move(script)), loop_(loop) {
    double total = 0.0;
    bool events = false;
    for (const ScriptEntry& e : script_) {
        total += e.seconds;
        events = events || e.kind != ScriptEntry::Kind::Delay;
    }
    // A looping script of delays alone would keep SkipDelays turning forever.
    if (!events) script_.clear();
    // With no time passing per round, TakeDue would never run out of due entries.
    if (loop_ && events && total <= 0.0) throw SimError("a looping traffic script needs a #delay");
    SkipDelays();
}

void TrafficPlayer::SkipDelays() {
    while (next_ < script_.size() || (loop_ && !script_.empty())) {
        if (next_ == script_.size()) next_ = 0;
        if (script_[next_].kind != ScriptEntry::Kind::Delay) return;
        nextTime_ += script_[next_++].seconds;
    }
}

double TrafficPlayer::NextTime() const {
    return next_ < script_.size() ? nextTime_ : std::numeric_limits<double>::infinity();
}

std::vector<ScriptEntry> TrafficPlayer::TakeDue(double now) {
    std::vector<ScriptEntry> due;
    while (next_ < script_.size() && nextTime_ <= now) {
        due.push_back(script_[next_++]);
        SkipDelays();
    }
    return due;
}

}  // namespace vtl
