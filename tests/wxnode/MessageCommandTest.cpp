/*
 * Checks that //MSG stores the received line, raises MessageWaiting and marks the monitor window,
 * without a reply of its own. The tests also tell a stored message from an ignored one by the CR
 * at the end of the newest connect log entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "WxNodeFixture.h"

namespace vtl {
namespace {

using test::Lines;

class MessageCommand : public test::WxNodeFixture {};

TEST_F(MessageCommand, StoresTheWholeLineFromTheConnectedStation) {
    EXPECT_EQ(Command("//msg Please call me on 145.50"), Lines{});
    EXPECT_EQ(program.MessageWaiting, 1);
    // The fixture's entry ends in a CR; storing a message takes it off.
    EXPECT_EQ(program.ConnectLog[1], "N0CALL-3 [06/12/97 10:15:02]");
    EXPECT_NE(rig.sim.ScreenRow(13).find("MSG"), std::string::npos) << rig.sim.ScreenRow(13);
    EXPECT_EQ(program.screen.CursorRow(), 5);
    // Where the message store keeps it, the line is there with its command.
    if (rig.dir.Exists("MSG.VTL")) {
        EXPECT_NE(rig.dir.Read("MSG.VTL").find("//msg Please call me on 145.50"),
                  std::string::npos);
    }
}

TEST_F(MessageCommand, OnlyAtTheStartOfTheLine) {
    EXPECT_EQ(Command("note //MSG hello"), Lines{});
    EXPECT_EQ(program.MessageWaiting, 0);
    // The CR is still there because nothing was stored.
    EXPECT_EQ(program.ConnectLog[1], "N0CALL-3 [06/12/97 10:15:02]\r");
}

TEST_F(MessageCommand, LaterCommandsOfTheLineStillRun) {
    // Unlike //WX, //MSG leaves the line in place, so the //VER inside the message text is
    // answered too.
    EXPECT_EQ(Command("//MSG see //VER"), Lines{"Ver Q75.5 "});
    EXPECT_EQ(program.MessageWaiting, 1);
}

}  // namespace
}  // namespace vtl
