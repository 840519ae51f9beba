// Line feeds from outside: bounded line assembly, a child process's output with its restarts,
// and UDP datagrams.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/ChildProcessFeed.h"
#include "platform/LineAssembler.h"
#include "platform/SystemClocks.h"
#include "platform/UdpDatagramFeed.h"
#include "support/TempDir.h"
#include "util/Error.h"

namespace vtl {
namespace {

// TakeLine removes what it returns, so a second call yields only the lines completed since the
// first.
std::vector<std::string> AllLines(LineAssembler& lines) {
    std::vector<std::string> out;
    while (auto line = lines.TakeLine()) out.push_back(*line);
    return out;
}

TEST(LineAssembler, WholeLinesInBoundedMemory) {
    LineAssembler lines;
    lines.Feed("one\r\ntw");
    // "tw" and "o" arrive in separate feeds and must join to "two". "three" has no line end yet,
    // so it stays back until Finish.
    lines.Feed("o\n\nthree");
    EXPECT_EQ(AllLines(lines), (std::vector<std::string>{"one", "two", ""}));
    lines.Finish();
    EXPECT_EQ(AllLines(lines), (std::vector<std::string>{"three"}));

    // Ten megabytes without a line end: never more than one line's worth held, and the line
    // after it is whole.
    const std::string chunk(64 * 1024, 'x');
    // 160 chunks of 65536 bytes make 10485760. The bound is checked after each feed, so a passing
    // peak would show too.
    for (int i = 0; i < 160; ++i) {
        lines.Feed(chunk);
        ASSERT_LE(lines.Pending(), LineAssembler::MaxLine);
    }
    // The text before the first line end still belongs to the overlong line and goes with it,
    // which is why Overlong counts one.
    lines.Feed("still the long one\n{\"model\" : \"M\"}\n");
    EXPECT_EQ(AllLines(lines), (std::vector<std::string>{"{\"model\" : \"M\"}"}));
    EXPECT_EQ(lines.Overlong(), 1);

    // A reader that takes nothing holds at most MaxQueued lines, the newest.
    for (std::size_t i = 0; i < LineAssembler::MaxQueued + 5; ++i) lines.Feed(std::to_string(i) + "\n");
    const std::vector<std::string> kept = AllLines(lines);
    EXPECT_EQ(kept.size(), LineAssembler::MaxQueued);
    // The numbers fed run from 0 to MaxQueued + 4, so the five dropped are the oldest, 0 to 4.
    EXPECT_EQ(kept.back(), std::to_string(LineAssembler::MaxQueued + 4));
    EXPECT_EQ(lines.Dropped(), 5);
}

// Polls the feed as the platform's waits do, until `done` or the time limit.
template <class Feed, class Done>
void PollUntil(Feed& feed, Done done, double limit = 20) {
    // Running out of time only ends the loop, with no failure raised, so callers must check their
    // result afterwards.
    const double start = MonotonicClockSeconds();
    while (!done() && MonotonicClockSeconds() - start < limit) {
        short events = 0;
        // Braced initialisers run left to right: events is read only after PollFd has had the
        // chance to set it.
        pollfd fd{feed.PollFd(MonotonicClockSeconds(), events), events, 0};
        // The 0.5 s cap keeps `done` and the limit checked even when the next deadline is far off
        // or infinite.
        const double wait = std::min(feed.NextDeadline() - MonotonicClockSeconds(), 0.5);
        // A deadline already past gives a negative wait, say -0.2 s or -200 ms; poll would take
        // that as no timeout at all, hence the floor of 0.
        poll(&fd, 1, std::max(0, static_cast<int>(wait * 1000)));
        // Service runs even without a descriptor or an event, because restarts depend on the time
        // alone.
        feed.Service(fd.fd >= 0 ? fd.revents : 0, MonotonicClockSeconds());
    }
}

TEST(ChildProcessFeed, LinesOfTheChildItsEndItsLogAndItsRestartWithBackoff) {
    test::TempDir dir;
    const std::string log = dir.Path() + "/rtl433.log";
    const double start = MonotonicClockSeconds();
    // Standard output becomes the feed's lines, while the banner on standard error must land in
    // the log.
    ChildProcessFeed feed("printf 'a\\nb\\n'; echo banner >&2; exit 3", log, "rtl_433", start);
    std::vector<std::string> lines;
    std::optional<LineFeedEvent> ended;
    PollUntil(feed, [&] {
        while (auto line = feed.TakeLine()) lines.push_back(*line);
        if (!ended) ended = feed.TakeEvent();
        return ended.has_value();
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->kind, LineFeedEvent::Kind::Ended);
    EXPECT_EQ(ended->text, "rtl_433 ended (status 3)");
    EXPECT_TRUE(feed.Down());
    std::ifstream in(log);
    std::string logged((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(logged, "banner\n");

    // Not before the back-off (5 s), then again; each quick end doubles it.
    const double ended1 = MonotonicClockSeconds();
    // ended1 is read a little after the feed noticed the end, so the deadline may lie slightly
    // under 5 s away.
    EXPECT_GE(feed.NextDeadline(), ended1 + 4);
    EXPECT_LE(feed.NextDeadline(), ended1 + 5.5);
    // The times handed to Service are made up, so the back-off is tested without waiting for it.
    feed.Service(0, ended1 + 1);
    EXPECT_TRUE(feed.Down());
    feed.Service(0, feed.NextDeadline());
    EXPECT_FALSE(feed.Down());
    const auto started = feed.TakeEvent();
    ASSERT_TRUE(started);
    EXPECT_EQ(started->text, "rtl_433 started again");
    EXPECT_EQ(feed.Backoff(), 10);
}

TEST(ChildProcessFeed, AMissingProgramIsToldAndAHugeLineIsThrownAway) {
    test::TempDir dir;
    {
        ChildProcessFeed feed("exec no-such-program-here", dir.Path() + "/log", "rtl_433",
                              MonotonicClockSeconds());
        std::optional<LineFeedEvent> event;
        PollUntil(feed, [&] { return (event = feed.TakeEvent()).has_value(); });
        ASSERT_TRUE(event);
        // 127 is the shell's status for a command it cannot find.
        EXPECT_EQ(event->text, "rtl_433 ended (status 127): not found, see its log");
    }
    ChildProcessFeed feed("head -c 10000000 /dev/zero | tr '\\0' x; printf '\\n{}\\n'",
                          dir.Path() + "/log", "rtl_433", MonotonicClockSeconds());
    std::vector<std::string> lines;
    PollUntil(feed, [&] {
        while (auto line = feed.TakeLine()) lines.push_back(*line);
        // Lines are taken before Down is asked, so those queued when the child ends are still
        // collected.
        return feed.Down();
    }, 60);
    EXPECT_EQ(lines, (std::vector<std::string>{"{}"}));
    EXPECT_EQ(feed.OverlongLines(), 1);
}

TEST(ChildProcessFeed, DestroyingTheFeedEndsTheChild) {
    test::TempDir dir;
    pid_t pid = -1;
    {
        ChildProcessFeed feed("sleep 300", dir.Path() + "/log", "rtl_433", MonotonicClockSeconds());
        pid = feed.Pid();
        // The pid must be positive, since kill treats 0 and negative values as groups of
        // processes.
        ASSERT_GT(pid, 0);
    }
    // Signal 0 only tests for existence, and a zombie still exists: killing the child without
    // waiting for it would fail here.
    EXPECT_NE(kill(pid, 0), 0);  // collected: no such process
}

TEST(UdpDatagramFeed, EachDatagramIsOneLine) {
    // Port 0 lets the system choose a free one, which BoundPort then tells.
    UdpDatagramFeed feed("127.0.0.1", 0);
    ASSERT_GT(feed.BoundPort(), 0);
    const int sender = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(feed.BoundPort()));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    for (const std::string text : {"<13>1 - - - {\"a\":1}\n", "two\nparts"})
        sendto(sender, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    close(sender);
    std::vector<std::string> lines;
    PollUntil(feed, [&] {
        while (auto line = feed.TakeLine()) lines.push_back(*line);
        return lines.size() >= 2;
    });
    // The line end closing a datagram is dropped, and one inside it becomes a space, so
    // "two\nparts" stays a single line.
    EXPECT_EQ(lines, (std::vector<std::string>{"<13>1 - - - {\"a\":1}", "two parts"}));
    // The .invalid domain is reserved and never resolves, so the constructor itself must throw.
    EXPECT_THROW(UdpDatagramFeed("no.such.host.invalid", 1), VentroloError);
}

}  // namespace
}  // namespace vtl
