// A child process whose standard output is a LineFeed: `/bin/sh -c COMMAND`, standard input
// from /dev/null, standard error appended to a log file, in its own process group.
//
//   Running --(its output ends and it is collected)--> Ended --(back-off passes)--> Running
//      ^                                                  (5 s, doubling to 60 s; back to
//      +--------------------------------------------------  5 s after a run of a minute)
//
// Its pipe is read only when poll() says it is readable, one bounded read at a time. The child
// is ended (its whole process group) when the feed is destroyed.
#pragma once

#include <sys/types.h>

#include <deque>
#include <string>

#include "platform/LineAssembler.h"
#include "platform/LineFeed.h"
#include "platform/PollSource.h"

namespace vtl {

class ChildProcessFeed : public LineFeed, public PollSource {
public:
    static constexpr double FirstBackoff = 5, LastBackoff = 60, SteadyRun = 60;
    static constexpr std::size_t ReadChunk = 16 * 1024;

    // `label` names the child in the events ("rtl_433"). Starts it at once.
    ChildProcessFeed(std::string command, std::string stderrPath, std::string label, double now);
    ~ChildProcessFeed() override;
    ChildProcessFeed(const ChildProcessFeed&) = delete;
    ChildProcessFeed& operator=(const ChildProcessFeed&) = delete;

    std::optional<std::string> TakeLine() override { return lines_.TakeLine(); }
    std::optional<LineFeedEvent> TakeEvent() override;
    bool Down() const override { return pid_ < 0; }
    long OverlongLines() const override { return lines_.Overlong(); }

    int PollFd(double now, short& events) override;
    double NextDeadline() const override;
    bool Service(short revents, double now) override;

    double Backoff() const { return backoff_; }
    pid_t Pid() const { return pid_; }

private:
    bool Start(double now);
    bool Collect(double now);
    void Push(LineFeedEvent::Kind kind, std::string text);

    std::string command_, stderrPath_, label_;
    pid_t pid_ = -1;
    int fd_ = -1;
    double startedAt_ = 0;
    double restartAt_;
    double collectAt_;
    double backoff_ = FirstBackoff;
    int starts_ = 0;
    LineAssembler lines_;
    std::deque<LineFeedEvent> events_;
};

}  // namespace vtl
