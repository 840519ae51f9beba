/*
 * Drives the simulated platform, whose clock jumps instead of running: a wait moves it straight to
 * the next scripted key, device output or deadline, and a wait that nothing can end throws
 * SimulationEnd. The tests script events by time, wait, and then compare the elapsed time with
 * what arrived. A ScriptedDevice attached as COM1 supplies the port's input and records what is
 * written to it. Tick hooks run inside the waits at multiples of TickSeconds but do not end them.
 */
#include "platform/SimPlatform.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/KeyDecoder.h"
#include "support/Errors.h"
#include "util/Error.h"

namespace vtl {
namespace {

using test::RaisedCode;

class SimPlatformTest : public ::testing::Test {
protected:
    SimPlatformTest() { sim_.AttachDevice("COM1", tnc_); }

    SimPlatform sim_;
    // Shared with the platform, so a test can go on scripting the device and read its log after it
    // is attached.
    std::shared_ptr<ScriptedDevice> tnc_ = std::make_shared<ScriptedDevice>();
};

TEST_F(SimPlatformTest, WaitJumpsToTheNextScriptedKey) {
    sim_.ScriptKey(5.0, "a");
    sim_.ScriptKey(7.5, ExtendedKey(16));
    EXPECT_EQ(sim_.PollKey(), "");
    sim_.WaitUntil(Forever);
    EXPECT_DOUBLE_EQ(sim_.Elapsed(), 5.0);
    EXPECT_EQ(sim_.PollKey(), "a");
    EXPECT_EQ(sim_.PollKey(), "");  // time stands still between waits
    // The deadline comes before the key scripted for 7.5, so the clock stops at 6.0 and the key
    // stays for the next wait.
    sim_.WaitUntil(6.0);
    EXPECT_DOUBLE_EQ(sim_.Elapsed(), 6.0);
    sim_.WaitUntil(Forever);
    EXPECT_DOUBLE_EQ(sim_.Elapsed(), 7.5);
    EXPECT_EQ(sim_.PollKey(), ExtendedKey(16));
}

TEST_F(SimPlatformTest, WaitJumpsToDeviceOutputAndFillsThePort) {
    auto port = sim_.OpenSerial("COM1", 9600, 8192);
    tnc_->SendAt(2.5, "cmd:");
    sim_.WaitUntil(10.0);
    EXPECT_DOUBLE_EQ(sim_.Elapsed(), 2.5);
    EXPECT_EQ(port->Waiting(), 4);
    EXPECT_DOUBLE_EQ(sim_.MonotonicSeconds(), 2.5);
}

TEST_F(SimPlatformTest, ClocksMoveTogetherAndTheWallClockCanJump) {
    EXPECT_EQ(sim_.RealNow().seconds, 946684800);
    sim_.Advance(90.25);
    EXPECT_EQ(sim_.RealNow().seconds, 946684800 + 90);
    // 90.25 s is split into 90 whole seconds and 250000000 ns.
    EXPECT_EQ(sim_.RealNow().nanos, 250000000);
    // Only the wall clock goes back an hour; durations measured on the monotonic clock must not
    // notice.
    sim_.JumpWallClock(-3600);
    EXPECT_EQ(sim_.RealNow().seconds, 946684800 + 90 - 3600);
    EXPECT_DOUBLE_EQ(sim_.MonotonicSeconds(), 90.25);
}

TEST_F(SimPlatformTest, TickHookRunsEveryIntervalInsideWaits) {
    std::vector<double> calls;
    sim_.SetTickHook(9, [&] { calls.push_back(sim_.Elapsed()); });
    sim_.WaitUntil(10.0);
    // The 21st call falls on tick 1 + 20 * 9 = 181, just inside the 10 s; the next would be on
    // tick 190, beyond them.
    ASSERT_EQ(calls.size(), 21u);  // one tick after it was set, then every 9 ticks
    EXPECT_NEAR(calls[0], TickSeconds, 1e-9);
    for (std::size_t i = 1; i < calls.size(); ++i) {
        EXPECT_NEAR(calls[i] - calls[i - 1], 9 * TickSeconds, 1e-9);
    }
    // An empty hook switches the calls off.
    sim_.SetTickHook(9, {});
    sim_.WaitUntil(20.0);
    EXPECT_EQ(calls.size(), 21u);
}

TEST_F(SimPlatformTest, PollKeyRunsALateTickHook) {
    int calls = 0;
    sim_.SetTickHook(9, [&] { ++calls; });
    // Several intervals go by here without a wait. The poll makes up for them with one call, not
    // one for each.
    sim_.Advance(5.0);
    sim_.PollKey();
    EXPECT_EQ(calls, 1);
}

TEST_F(SimPlatformTest, OverflowGivesUpOldLinesAndRaises69OnceCaughtUp) {
    auto port = sim_.OpenSerial("COM1", 9600, 8);
    // 10 bytes for a port that holds 8. The first line stays because it is the one being read, so
    // the oldest whole line behind it goes, which leaves 7.
    tnc_->SendAt(1.0, "01\r34\r67\r9");
    sim_.WaitUntil(Forever);
    EXPECT_EQ(port->Waiting(), 7);  // "34\r" gave way
    for (char expected : std::string("01\r67\r")) EXPECT_EQ(port->ReadChar(), expected);
    // The error takes the place of one read but uses up no byte: '9' is still there for the next
    // call.
    EXPECT_EQ(RaisedCode([&] { port->ReadChar(); }), err::BufferOverflow);
    EXPECT_EQ(port->ReadChar(), '9');
}

TEST_F(SimPlatformTest, AWaitNothingCanEndThrowsSimulationEnd) {
    EXPECT_THROW(sim_.WaitUntil(Forever), SimulationEnd);
    sim_.SetTickHook(9, [] {});  // ticks alone bring nothing
    EXPECT_THROW(sim_.WaitUntil(Forever), SimulationEnd);
    sim_.TypeKeys("x");
    // What ends a wait is the key's arrival, not its presence. The next wait throws although "x"
    // has not been polled yet.
    EXPECT_NO_THROW(sim_.WaitUntil(Forever));              // the key arrived
    EXPECT_THROW(sim_.WaitUntil(Forever), SimulationEnd);  // and nothing more will
    EXPECT_EQ(sim_.PollKey(), "x");
}

TEST_F(SimPlatformTest, WaitsPastTheStopTimeThrowAtTheStopTime) {
    sim_.StopAt(60.0);
    // A wait that ends exactly at the stop time is still allowed; only one that reaches beyond it
    // throws.
    sim_.WaitUntil(60.0);
    EXPECT_THROW(sim_.WaitUntil(61.0), SimulationEnd);
    EXPECT_DOUBLE_EQ(sim_.Elapsed(), 60.0);
}

TEST_F(SimPlatformTest, APauseHoldsWhileKeysAndCharactersWait) {
    auto port = sim_.OpenSerial("COM1", 9600, 100);
    sim_.TypeKeys("k");
    tnc_->SendAt(0.5, "x");
    // The key is already waiting and the byte arrives at 0.5 s, yet the pause runs its full 2 * 18
    // ticks and leaves both to be read.
    WaitSeconds(sim_, 2);
    EXPECT_NEAR(sim_.Elapsed(), 36 * TickSeconds, 1e-9);
    EXPECT_EQ(port->Waiting(), 1);
    EXPECT_EQ(sim_.PollKey(), "k");
    WaitSeconds(sim_, 0);
    EXPECT_NEAR(sim_.Elapsed(), 36 * TickSeconds, 1e-9);
}

TEST_F(SimPlatformTest, WritesReachTheDeviceAndAreRecorded) {
    auto port = sim_.OpenSerial("COM1", 9600, 100);
    sim_.Advance(3.0);
    port->Write("K\r");
    port->Write("\x03");
    EXPECT_EQ(sim_.Written("COM1"), "K\r\x03");
    EXPECT_EQ(sim_.Written("COM2"), "");
    EXPECT_EQ(tnc_->Received(), "K\r\x03");
    // Each Write is logged as an entry of its own with its time, while Received joins them.
    ASSERT_EQ(tnc_->ReceiveLog().size(), 2u);
    EXPECT_DOUBLE_EQ(tnc_->ReceiveLog()[0].first, 3.0);
}

TEST_F(SimPlatformTest, OpeningAPortDiscardsWhatCameBefore) {
    tnc_->SendAt(1.0, "early");
    tnc_->SendAt(4.0, "late");
    // Moves past the first output before the port is opened, so "early" is lost and only the 4
    // bytes of "late" are counted.
    sim_.Advance(2.0);
    auto port = sim_.OpenSerial("COM1", 9600, 100);
    EXPECT_EQ(port->Waiting(), 0);
    sim_.WaitUntil(Forever);
    EXPECT_EQ(port->Waiting(), 4);
    EXPECT_EQ(RaisedCode([&] { sim_.OpenSerial("COM2", 2400, 100); }), err::DeviceUnavailable);
}

TEST_F(SimPlatformTest, SerialLineReadAcrossOutputsLeavesTheLineFeed) {
    auto port = sim_.OpenSerial("COM1", 9600, 100);
    tnc_->SendAt(1.0, "ab");
    tnc_->SendAt(2.0, "c\r\nde");
    tnc_->SendAt(3.0, "f\r");
    // The carriage return ends the line and is dropped. The line feed behind it, already received
    // at 2.0, starts the next line, which is completed only by the output at 3.0.
    EXPECT_EQ(ReadSerialLine(sim_, *port), "abc");
    EXPECT_DOUBLE_EQ(sim_.Elapsed(), 2.0);
    EXPECT_EQ(ReadSerialLine(sim_, *port), "\ndef");
    EXPECT_THROW(ReadSerialLine(sim_, *port), SimulationEnd);
}

// The limit is on silence, not on the whole line: a slow device that keeps sending is read to
// its end, one that stops mid-line gives the caller back error 24.
TEST_F(SimPlatformTest, ALineReadGivesUpAfterASilenceOfItsLimit) {
    auto port = sim_.OpenSerial("COM1", 9600, 100);
    // The bytes come at 2, 4, up to 20 s and the carriage return at 21 s. No gap exceeds the limit
    // of 3 s, so the line is read whole although it takes 21 s.
    for (int i = 1; i <= 10; ++i) tnc_->SendAt(i * 2.0, "x");
    tnc_->SendAt(21.0, "\r");
    tnc_->SendAt(22.0, "half");
    EXPECT_EQ(ReadSerialLine(sim_, *port, 3.0), "xxxxxxxxxx");
    EXPECT_EQ(RaisedCode([&] { ReadSerialLine(sim_, *port, 3.0); }), err::DeviceTimeout);
    // "half" came at 22 s, and the 3 s of silence are counted from there.
    EXPECT_DOUBLE_EQ(sim_.Elapsed(), 25.0);
}

TEST_F(SimPlatformTest, ALineReadGivesUpWhenTheExitIsAskedFor) {
    auto port = sim_.OpenSerial("COM1", 9600, 100);
    tnc_->SendAt(1.0, "part");
    // Gives a read that wrongly went on waiting something to stop at: the clock would then show
    // 2.0 instead of 1.5.
    sim_.ScriptKey(2.0, "x");
    sim_.Advance(1.5);
    sim_.RequestTermination();
    // The unfinished line is returned as it stands, with no error raised.
    EXPECT_EQ(ReadSerialLine(sim_, *port), "part");
    EXPECT_DOUBLE_EQ(sim_.Elapsed(), 1.5);
}

TEST_F(SimPlatformTest, TerminationEndsOneWaitAndStaysRequested) {
    sim_.RequestTermination();
    sim_.WaitUntil(100.0);
    EXPECT_DOUBLE_EQ(sim_.Elapsed(), 0.0);
    EXPECT_TRUE(sim_.TerminationRequested());
    // The request has already ended one wait. If it ended every later one too, a caller that still
    // has to wait on its way out would spin.
    sim_.WaitUntil(100.0);
    EXPECT_DOUBLE_EQ(sim_.Elapsed(), 100.0);
}

TEST_F(SimPlatformTest, ConsoleAndScreenAreRecorded) {
    sim_.ScriptConsoleLine("COM1");
    EXPECT_EQ(sim_.ConsoleReadLine(), "COM1");
    EXPECT_THROW(sim_.ConsoleReadLine(), SimulationEnd);
    sim_.ConsoleWrite("Ventrolo\r\n");
    EXPECT_EQ(sim_.ConsoleOutput(), "Ventrolo\r\n");
    // Rows and columns count from 1, so this is the last cell of the screen; the 79 before it read
    // as blanks.
    CellAt(sim_.Cells(), 25, 80) = {0xDB, 7};
    EXPECT_EQ(sim_.ScreenRow(25), std::string(79, ' ') + "\xdb");
    sim_.Bell();
    sim_.RunShell();
    sim_.RestoreTerminal();
    EXPECT_EQ(sim_.BellCount(), 1);
    EXPECT_EQ(sim_.ShellRuns(), 1);
    EXPECT_TRUE(sim_.TerminalRestored());
}

TEST_F(SimPlatformTest, AMonthWithTheClockRunningTakesSeconds) {
    int ticks = 0;
    sim_.SetTickHook(9, [&] { ++ticks; });
    const double month = 30 * 86400.0;
    // One byte every 300 s makes 8640 wake-ups in the month, with the tick hook running in
    // between.
    for (double t = 300; t <= month; t += 300) tnc_->SendAt(t, "x");
    auto port = sim_.OpenSerial("COM1", 9600, 100);
    // The stop time is what gets the endless loop below out, by way of SimulationEnd.
    sim_.StopAt(month);
    try {
        for (;;) {
            sim_.WaitUntil(Forever);
            while (port->Waiting() > 0) port->ReadChar();
        }
    } catch (const SimulationEnd&) {
    }
    EXPECT_DOUBLE_EQ(sim_.Elapsed(), month);
    // The tolerance covers the first call, which comes after one tick instead of nine, and the
    // rounding at the end.
    EXPECT_NEAR(ticks, month / (9 * TickSeconds), 2);
}

TEST_F(SimPlatformTest, CoalescedTicksRunOnceWhereTimeStops) {
    std::vector<double> calls;
    sim_.SetTickHook(9, [&] { calls.push_back(sim_.Elapsed()); });
    // Calls that fall due during a jump are merged into one at its end: a single call at 100.0
    // instead of about two hundred on the way.
    sim_.CoalesceTicks(true);
    sim_.ScriptKey(100.0, "a");
    sim_.WaitUntil(Forever);
    EXPECT_EQ(calls, std::vector<double>{100.0});
    // Nine ticks are about half a second, counted from the call at 100.0, so 100.2 is too early
    // and 101.0 is late enough.
    sim_.WaitUntil(100.2);  // not yet due again
    EXPECT_EQ(calls.size(), 1u);
    sim_.WaitUntil(101.0);
    EXPECT_EQ(calls, (std::vector<double>{100.0, 101.0}));
}

}  // namespace
}  // namespace vtl
