// A burst of TNC text larger than the receive buffer. While the main loop reads the port, what
// the buffer cannot take waits in the device, and nothing is lost. While a window keeps the loop
// from reading, the buffer overflows: the newest lines are kept, so the report sent right after
// the burst is handled; the loss is counted and recorded once.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/KeyDecoder.h"
#include "support/ProgramRig.h"
#include "util/Text.h"

namespace vtl::test {
namespace {

constexpr int Senders = 40;

// Lines of one length from a few senders heard directly: each counts one packet.
std::string BurstLine(int n) {
    char line[64];
    std::snprintf(line, sizeof line, "KF0B%02d>APRS:>burst line %05d\r", n % Senders, n);
    return line;
}

int PacketsOfBurstSenders(const Program& program) {
    int count = 0;
    for (const TrafficEntry& entry : program.TrafficTable.entries) {
        if (entry.Call.starts_with("KF0B")) count += entry.PacketCount;
    }
    return count;
}

constexpr int AltH = 35;

TEST(TncBurst, InAWindowTheLineAfterABurstIsHandledAndTheLossRecordedOnce) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.sim.ScriptKey(9.0, ExtendedKey(AltH));  // the help window, open when the burst comes
    rig.sim.ScriptKey(20.0, "\x1b");
    const int lineLength = static_cast<int>(BurstLine(0).size());
    std::string burst;
    int lines = 0;
    while (burst.size() < 37 * 1024) burst += BurstLine(lines++);
    const std::string report =
        "KD9XYZ>APRS:!4012.34N/08815.67W_180/006g011t045r000p012P012h71b10152\r";
    rig.tnc->SendAt(10.0, burst + report);
    EXPECT_EQ(rig.Run({}, 30.0), -1);

    const TrafficEntry* reporter = nullptr;
    for (const TrafficEntry& entry : rig.program.TrafficTable.entries) {
        if (entry.Call == "KD9XYZ") reporter = &entry;
    }
    ASSERT_NE(reporter, nullptr);
    EXPECT_EQ(reporter->PacketCount, 1);

    const std::string errors = rig.dir.Read("WX.ERR");
    ASSERT_EQ(TextFind(errors, "\r\n"), static_cast<int>(errors.size()) - 1) << errors;
    EXPECT_EQ(errors.substr(0, 3), "69,");
    const long lost = std::stol(errors.substr(errors.rfind(',') + 1));
    // Whole lines were given up, and every line kept was counted.
    EXPECT_EQ(lost % lineLength, 0);
    EXPECT_EQ(PacketsOfBurstSenders(rig.program) + lost / lineLength, lines);
    EXPECT_GT(lost, 0);
    EXPECT_EQ(rig.program.ErrorCount, 1);
}

// Into the loop's wait and between its passes, bursts of three times the buffer, and one that
// fits while a window is open.
TEST(TncBurst, ABurstTheLoopReadsOrThatFitsLosesNothing) {
    const struct {
        const char* what;
        std::size_t size;
        int bursts;
        bool window;
        bool traced = false;  // --trace puts its own port in front of the TNC's
    } cases[] = {
        {"three buffers into the loop's wait", 3 * 8192, 1, false},
        {"three buffers, three times, 0.01 s apart", 3 * 8192, 3, false},
        {"one that fits, in a window", 8000, 1, true},
        {"three buffers into the loop's wait, traced", 3 * 8192, 1, false, true},
    };
    for (const auto& c : cases) {
        ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
        if (c.window) {
            rig.sim.ScriptKey(9.0, ExtendedKey(AltH));
            rig.sim.ScriptKey(20.0, "\x1b");
        }
        int lines = 0;
        for (int b = 0; b < c.bursts; ++b) {
            std::string burst;
            while (burst.size() < c.size) burst += BurstLine(lines++);
            rig.tnc->SendAt(10.0 + 0.01 * b, burst);
        }
        std::vector<std::string> arguments;
        if (c.traced) arguments = {"--trace", rig.dir.Path() + "/trace.txt"};
        EXPECT_EQ(rig.Run(arguments, 30.0), -1) << c.what;
        EXPECT_EQ(PacketsOfBurstSenders(rig.program), lines) << c.what;
        EXPECT_FALSE(rig.dir.Exists("WX.ERR")) << c.what << ": " << rig.dir.Read("WX.ERR");
    }
}

// While the station streams, its port nearly always has characters waiting at a pass's start;
// a pass still takes the TNC's whole line (one character a pass lost lines at 125 a second).
TEST(TncBurst, StationCharactersWaitingDoNotHoldTheTncToACharacterAPass) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    ASSERT_EQ(rig.Run({}, 20.0), -1);
    for (int i = 0; i < 100 && rig.program.stationPort->Waiting() == 0; ++i) rig.sim.Advance(0.05);
    ASSERT_GT(rig.program.stationPort->Waiting(), 0);
    const std::string lines = BurstLine(1) + BurstLine(2) + BurstLine(3);
    rig.tnc->SendNow(lines);
    ASSERT_EQ(rig.program.tncPort->Waiting(), static_cast<int>(lines.size()));
    RunMainPass(rig.program);
    EXPECT_EQ(rig.program.tncPort->Waiting(), static_cast<int>(lines.size() - BurstLine(1).size()));
}

}  // namespace
}  // namespace vtl::test
