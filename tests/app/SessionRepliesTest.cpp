// A connected caller's replies: they wait for the caller's share of the channel instead of
// being dropped, the caller hears of a long wait, and nothing is left for the TNC to run as a
// command once the caller has gone.
#include <gtest/gtest.h>

#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

// The twelve commands and a line of each one's answer.
const std::pair<const char*, const char*> Commands[] = {
    {"//WX", "\rRAIN TODAY"},          {"//YES", "\rYesterday's weather..."},
    {"//LONG", "\rLong Term Hi's/Lo's..."}, {"//BAR", "Barometer "},
    {"//VER", "\rVer Q75.5 \r"},       {"//ver", "\rVer Q75.5 \r"},
    {"//ITEMP", "\rInside Temp is"},   {"//TIME?", "\rULTIMETER TIME IS"},
    {"//CON", "\rW9XYZ ["},            {"//STATUS", "accesses since"},
    {"//BEACON", "MIN. BEACON toggled"}, {"//STATUS", "accesses since"},
};

int CountOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(SessionReplies, WaitForTheBudgetAndGoWithTheSession) {
    const struct {
        const char* name;
        int rounds;           // of the twelve commands, 1.7 s apart
        double disconnectAt;  // 0: the caller stays
        int notices;          // lines telling of a wait; -1: one or more
        bool refused;         // some commands waited too long and were refused
    } cases[] = {
        {"twelve commands in 20 s", 1, 0, 0, false},
        {"thirty-six in a minute", 3, 0, -1, false},
        {"the caller leaves while answers wait", 3, 70, -1, false},
        // Past five minutes of waiting a command is refused, and the caller told once.
        {"a caller who never stops", 10, 0, -1, true},
    };
    for (const auto& c : cases) {
        ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
        rig.tnc->SendAt(5, "*** CONNECTED to W9XYZ [12/22/26 10:00:05]\r");
        double at = 6;
        for (int round = 0; round < c.rounds; ++round) {
            for (const auto& [command, answer] : Commands) {
                rig.tnc->SendAt(at, std::string(command) + "\r");
                at += 1.7;
            }
        }
        if (c.disconnectAt > 0) rig.tnc->SendAt(c.disconnectAt, "*** DISCONNECTED\r");
        EXPECT_EQ(rig.Run({}, 600.0), -1) << c.name;

        const std::string written = "\r" + rig.sim.Written("COM1");
        int answered = 0;
        for (const auto& [command, answer] : Commands) {
            const int each = std::string(command) == "//STATUS" || std::string(command) == "//VER" ||
                                     std::string(command) == "//ver"
                                 ? 2
                                 : 1;
            answered += CountOf(written, answer) / each;
        }
        const int refused = rig.program.transmit.Refused();
        const int refusedLines = CountOf(written, "Too many commands waiting");
        if (c.refused) {
            EXPECT_GT(refused, 0) << c.name;
            EXPECT_EQ(refusedLines, 1) << c.name;
            // (Answers are counted by their lines: a refused //VER and //ver look alike.)
            EXPECT_NEAR(answered, 12 * c.rounds - refused, 2) << c.name;
            continue;
        }
        EXPECT_EQ(refused, 0) << c.name;
        EXPECT_EQ(refusedLines, 0) << c.name;
        const int notices = CountOf(written, "Channel busy: your answer follows in ");
        if (c.notices >= 0) {
            EXPECT_EQ(notices, c.notices) << c.name;
        } else {
            EXPECT_GE(notices, 1) << c.name;
        }
        if (c.disconnectAt == 0) {
            EXPECT_EQ(answered, 12 * c.rounds) << c.name << "\n" << written;
        } else {
            EXPECT_LT(answered, 12 * c.rounds) << c.name;
            // Nothing reached the TNC after the caller had gone: it would have run it.
            for (const auto& [time, bytes] : rig.tnc->ReceiveLog())
                EXPECT_LT(time, c.disconnectAt) << c.name << ": " << bytes;
        }
    }
}

}  // namespace
}  // namespace vtl::test
