// The record a link keeps of its failures, so that one that keeps failing (a peer that takes
// each connection and closes it at once) does not fill WX.ERR: the first loss of an episode is
// an error of its own (a record, the bell) and its first return is written; later losses are
// counted and summed up in one line at most once an hour. An episode ends once the link has
// stayed up for StableSeconds with nothing left to sum up.
#pragma once

namespace vtl {

class LinkEpisode {
public:
    static constexpr double SummaryInterval = 3600.0;
    static constexpr double StableSeconds = 60.0;

    // The link was lost at `now` (monotonic seconds): true for the first loss of an episode.
    bool Lost(double now);
    // The link is up again: true for the first return of the episode.
    bool Up(double now);
    // The losses to sum up now (since the last line), once SummaryInterval has passed since
    // the last line; 0 otherwise.
    int TakeSummary(double now);

private:
    bool open_ = false;
    bool returned_ = false;
    int losses_ = 0;
    double lastLineAt_ = 0.0;
    double upSince_ = -1.0;  // -1 while down
};

}  // namespace vtl
