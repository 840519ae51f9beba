// Function keys with texts from FKEYS.VTL: one character per keyboard poll, as if typed.
#include <gtest/gtest.h>

#include "platform/KeyDecoder.h"
#include "program/Keyboard.h"
#include "program/Program.h"
#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

// The texts are indexed by key number, 1 for F1 and 12 for F12. All the keys are queued before the
// first poll, and F1's text is drained first (A, B, carriage return) before the waiting x comes
// out. The last two of the eight polls find nothing left and give empty strings.
TEST(FunctionKeys, TextComesOneCharacterPerPoll) {
    SimPlatform sim;
    Program program{sim};
    program.FunctionKeys.keyTexts[1] = "AB\r";
    program.FunctionKeys.keyTexts[12] = "Z";
    sim.TypeKeys(ExtendedKey(scan::F1));
    sim.TypeKeys("x");
    sim.TypeKeys(ExtendedKey(scan::F1 + 1));  // no text: the extended key itself
    sim.TypeKeys(ExtendedKey(scan::F12));
    std::vector<std::string> polls;
    for (int i = 0; i < 8; ++i) polls.push_back(PollKeyboard(program));
    const std::vector<std::string> expected = {"A", "B", "\r", "x", ExtendedKey(scan::F1 + 1),
                                               "Z", "", ""};
    EXPECT_EQ(polls, expected);
}

// As if typed: a text that ends with its carriage return goes as one line; one without stays
// on the operator's line.
TEST(FunctionKeys, FromTheFileToTheTncAsTyped) {
    ProgramRig rig(UtcTime(2026, 12, 22, 10, 0, 0));
    rig.dir.Write("FKEYS.VTL", "1,\"C N0CALL-2\"\r\n3,ABCDEFGHIJKLMNOPQR\r\n");
    rig.sim.ScriptKey(10.0, ExtendedKey(scan::F1));
    rig.sim.ScriptKey(11.0, ExtendedKey(scan::F1 + 2));
    EXPECT_EQ(rig.Run({}, 15.0), -1);
    EXPECT_EQ(rig.sim.Written("COM1"), "C N0CALL-2\r");
    EXPECT_EQ(rig.tnc->ReceiveLog().size(), 1u);
    EXPECT_EQ(rig.program.operatorLine, "ABCDEFGHIJKLMNO");
}

}  // namespace
}  // namespace vtl::test
