/*
 * Sorts link losses into episodes by time stamps alone; an episode's end is noticed only at the
 * next loss, in Lost.
 */
#include "platform/LinkEpisode.h"

namespace vtl {

bool LinkEpisode::Lost(double now) {
    // Up at 100 and lost at 160 starts a new episode, unless losses still wait for TakeSummary.
    if (open_ && losses_ == 0 && upSince_ >= 0 && now - upSince_ >= StableSeconds) open_ = false;
    upSince_ = -1.0;
    if (open_) {
        ++losses_;
        return false;
    }
    open_ = true;
    returned_ = false;
    losses_ = 0;
    lastLineAt_ = now;
    return true;
}

bool LinkEpisode::Up(double now) {
    upSince_ = now;
    const bool first = open_ && !returned_;
    returned_ = true;
    return first || !open_;
}

int LinkEpisode::TakeSummary(double now) {
    if (losses_ == 0 || now - lastLineAt_ < SummaryInterval) return 0;
    const int losses = losses_;
    losses_ = 0;
    lastLineAt_ = now;
    return losses;
}

}  // namespace vtl
