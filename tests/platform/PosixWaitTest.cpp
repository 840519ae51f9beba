/*
 * Runs PosixPlatform's waits on real pseudo-terminals and the real clock. Serial bytes, keys and
 * SIGTERM must end a wait early; with none of them it must sleep to its deadline without using up
 * processor time. The fixture joins the platform to two terminal pairs, one as keyboard and screen
 * and one as the device behind COM2, and where input has to come in the middle of a wait a second
 * thread sends it. The last test checks that the SIGTERM handler lasts no longer than its
 * platform.
 */
#include <sys/resource.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "PtyPair.h"
#include "platform/KeyDecoder.h"
#include "platform/PosixPlatform.h"

namespace vtl {
namespace {

using test::PtyPair;

// User and system time of the whole process, so a wait that spins shows up whether the time goes
// into its own loop or into the kernel.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

// A pseudo-terminal in raw mode, as the screen leaves the user's terminal.
struct RawTerminal : PtyPair {
    // Without raw mode the line discipline would hold a lone ESC back until a line end, and the
    // key tests would wait in vain.
    RawTerminal() {
        termios settings{};
        tcgetattr(Slave(), &settings);
        cfmakeraw(&settings);
        tcsetattr(Slave(), TCSANOW, &settings);
    }
};

// A platform whose keyboard and screen are a pseudo-terminal of the test's own.
class PosixWaitTest : public ::testing::Test {
protected:
    // Both pairs stand before platform_, which is built from their descriptor and path; being
    // declared last, it is also destroyed first, while they are still open.
    RawTerminal terminal_;
    PtyPair station_;
    PosixPlatform platform_{"/dev/null", station_.SlavePath(),
                            PosixTerminal{terminal_.Slave(), terminal_.Slave(), "xterm"}};
};

TEST_F(PosixWaitTest, WaitBlocksUntilTheDeadlineWithoutSpinning) {
    int ticks = 0;
    platform_.SetTickHook(1, [&] { ++ticks; });
    const double cpuBefore = CpuSeconds();
    const double start = platform_.MonotonicSeconds();
    platform_.WaitUntil(start + 0.3);
    const double waited = platform_.MonotonicSeconds() - start;
    EXPECT_GE(waited, 0.3);
    EXPECT_LT(waited, 0.45);
    EXPECT_LT(CpuSeconds() - cpuBefore, 0.05);
    // One tick after it was set, then every tick: 0.3 s hold 5 of them.
    EXPECT_GE(ticks, 4);
    EXPECT_LE(ticks, 6);
}

TEST_F(PosixWaitTest, SerialInputEndsTheWaitAndIsDrainedIntoThePort) {
    auto port = platform_.OpenSerial("COM2", 2400, 16382);
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        station_.Send("\n&CU");
    });
    const double start = platform_.MonotonicSeconds();
    platform_.WaitUntil(start + 5.0);
    const double waited = platform_.MonotonicSeconds() - start;
    sender.join();
    // A little under the sender's 100 ms, since its sleep may begin before the start time is
    // taken.
    EXPECT_GE(waited, 0.09);
    EXPECT_LT(waited, 1.0);
    // Not 4: the wait may end at the first bytes, before the rest have come through.
    EXPECT_GE(port->Waiting(), 1);
}

TEST_F(PosixWaitTest, InputAlreadyTakenInDoesNotEndAPause) {
    auto port = platform_.OpenSerial("COM2", 2400, 100);
    station_.Send("abc");
    const double start = platform_.MonotonicSeconds();
    platform_.WaitUntil(start + 1.0);  // ends at once: the bytes arrive
    ASSERT_EQ(port->Waiting(), 3);
    const double cpuBefore = CpuSeconds();
    // The three bytes are still unread in the port. They must neither cut the pause short nor make
    // it spin, hence the check of processor time.
    WaitSeconds(platform_, 1);
    const double waited = platform_.MonotonicSeconds() - start;
    // One second is paused as 18 whole ticks; the time measured also includes the short wait for
    // the bytes.
    EXPECT_GE(waited, 18 * TickSeconds);
    EXPECT_LT(waited, 1.3);
    EXPECT_LT(CpuSeconds() - cpuBefore, 0.05);
}

TEST_F(PosixWaitTest, LineReadAcrossSeveralWritesLeavesTheLineFeed) {
    auto port = platform_.OpenSerial("COM2", 2400, 16382);
    std::thread sender([&] {
        // The first line is spread over three writes and ends at the carriage return after "3".
        // The line feed that follows comes with the fourth write and so begins the second line.
        for (const char* piece : {"\n&CU0", "12", "3\r", "\n456\r"}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            station_.Send(piece);
        }
    });
    const std::string first = ReadSerialLine(platform_, *port);
    const std::string second = ReadSerialLine(platform_, *port);
    sender.join();
    EXPECT_EQ(first, "\n&CU0123");
    EXPECT_EQ(second, "\n456");
}

TEST_F(PosixWaitTest, KeysFromTheTerminalEndTheWait) {
    // ESC with a letter right behind it is decoded as one extended key, so the second poll finds
    // nothing.
    terminal_.Send("\x1bq");
    platform_.WaitUntil(platform_.MonotonicSeconds() + 2.0);
    EXPECT_EQ(platform_.PollKey(), ExtendedKey(16));
    EXPECT_EQ(platform_.PollKey(), "");
}

TEST_F(PosixWaitTest, EscAloneArrivesAfterItsTimeOut) {
    terminal_.Send("\x1b");
    const double start = platform_.MonotonicSeconds();
    // A lone ESC could be the start of a longer sequence, so it is held until EscTimeout has
    // passed. The wait has to end at that moment, not at its own deadline of 2 s.
    platform_.WaitUntil(start + 2.0);
    EXPECT_EQ(platform_.PollKey(), "\x1b");
    const double waited = platform_.MonotonicSeconds() - start;
    EXPECT_GE(waited, KeyDecoder::EscTimeout);
    EXPECT_LT(waited, 0.5);
}

TEST_F(PosixWaitTest, TerminationSignalEndsTheWaitAndStaysRequested) {
    EXPECT_FALSE(platform_.TerminationRequested());
    std::thread killer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The platform's handler must be in place by now; SIGTERM's default action would end the
        // test program.
        kill(getpid(), SIGTERM);
    });
    const double start = platform_.MonotonicSeconds();
    platform_.WaitUntil(start + 5.0);
    killer.join();
    EXPECT_LT(platform_.MonotonicSeconds() - start, 1.0);
    EXPECT_TRUE(platform_.TerminationRequested());
    // Asked twice because reading the request must not clear it.
    EXPECT_TRUE(platform_.TerminationRequested());
}

TEST(PosixPlatform, SignalHandlersAreGivenBack) {
    struct sigaction before {};
    // With a null new action, sigaction only reports the handler in force.
    sigaction(SIGTERM, nullptr, &before);
    {
        PtyPair terminal;
        PosixPlatform platform("/dev/null", "/dev/null",
                               PosixTerminal{terminal.Slave(), terminal.Slave(), "xterm"});
        struct sigaction during {};
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace vtl
