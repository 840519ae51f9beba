/*
 * Runs short shell commands as background children of a PosixPlatform and checks that a child's
 * end wakes WaitUntil, that BackgroundEnded hands out the exit status a single time, and that a
 * program that cannot be started raises an error in the caller. The platform gets a PtyPair's
 * slave side as its terminal, and a TempDir holds the logs.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "PtyPair.h"
#include "platform/PosixPlatform.h"
#include "support/Errors.h"
#include "support/TempDir.h"

namespace vtl {
namespace {

using test::PtyPair;

TEST(PosixBackground, AChildsEndEndsTheWaitAndItsStatusIsCollectedOnce) {
    PtyPair terminal;
    PosixPlatform platform("/dev/null", "/dev/null",
                           PosixTerminal{terminal.Slave(), terminal.Slave(), "xterm"});
    test::TempDir dir;
    const double start = platform.MonotonicSeconds();
    // The sleep keeps the child alive long enough for the check below to find it still running.
    long id = platform.StartBackground({"/bin/sh", "-c", "echo out; echo err >&2; sleep 0.2; exit 3"},
                                       dir.File("child.log"));
    EXPECT_FALSE(platform.BackgroundEnded(id).has_value());
    // Generous for a busy machine; the wait must end long before this for the child's end.
    for (int waits = 0; waits < 100 && !platform.BackgroundEnded(id); ++waits) {
        platform.WaitUntil(start + 60);
        if (platform.MonotonicSeconds() - start > 59) break;
    }
    EXPECT_LT(platform.MonotonicSeconds() - start, 30);
    // Collected by the wait: nothing is left for waitpid.
    EXPECT_EQ(waitpid(static_cast<pid_t>(id), nullptr, WNOHANG), -1);
    // Standard output and standard error share one log, in the order written.
    EXPECT_EQ(dir.Read("child.log"), "out\nerr\n");
}

TEST(PosixBackground, StatusAndStartFailures) {
    PtyPair terminal;
    PosixPlatform platform("/dev/null", "/dev/null",
                           PosixTerminal{terminal.Slave(), terminal.Slave(), "xterm"});
    test::TempDir dir;
    long id = platform.StartBackground({"/bin/sh", "-c", "exit 3"}, dir.File("a.log"));
    std::optional<int> status;
    const double start = platform.MonotonicSeconds();
    // The condition stores the status as it asks, because asking again after the end gives 0
    // instead of 3.
    while (!(status = platform.BackgroundEnded(id)) && platform.MonotonicSeconds() - start < 30)
        platform.WaitUntil(start + 30);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(platform.BackgroundEnded(id), 0) << "told once, then forgotten";
    EXPECT_EQ(test::RaisedCode([&] {
                  platform.StartBackground({"/no/such/program"}, dir.File("b.log"));
              }),
              53);
}

}  // namespace
}  // namespace vtl
