/*
 * Plays back a time-ordered queue of outputs as the simulated clock reaches them, and logs what is
 * written to it.
 */
#include "platform/ScriptedDevice.h"

#include <algorithm>

#include "platform/Platform.h"

namespace vtl {

void ScriptedDevice::SendAt(double atElapsed, std::string bytes) {
    // upper_bound finds the place behind entries of equal time. The order lets TakeOutput stop at
    // the first entry that is not due.
    const auto after = std::upper_bound(sends_.begin(), sends_.end(), atElapsed,
                                        [](double at, const Send& send) { return at < send.at; });
    sends_.insert(after, Send{atElapsed, std::move(bytes)});
}

void ScriptedDevice::SendNow(std::string bytes) { SendAt(lastSeen_, std::move(bytes)); }

double ScriptedDevice::NextOutputTime() { return sends_.empty() ? Forever : sends_.front().at; }

std::string ScriptedDevice::TakeOutput(double now) {
    // An earlier time than one already seen does not move lastSeen_ back.
    lastSeen_ = std::max(lastSeen_, now);
    std::string out;
    while (!sends_.empty() && sends_.front().at <= now) {
        out += sends_.front().bytes;
        sends_.pop_front();
    }
    return out;
}

void ScriptedDevice::Receive(std::string_view bytes, double now) {
    lastSeen_ = std::max(lastSeen_, now);
    received_.append(bytes);
    log_.emplace_back(now, std::string(bytes));
}

}  // namespace vtl
