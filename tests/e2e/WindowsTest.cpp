// The windows on a real terminal: the viewer's arrows and paging keys, and the help screen
// giving the main screen back.
#include <string>

#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

TEST_F(E2E, MessagesViewerPagesAndGivesTheScreenBack) {
    StartProgram();
    ASSERT_TRUE(WaitForStartup());
    std::string messages;
    for (int i = 1; i <= 30; ++i) messages += "message line " + std::to_string(i) + "\r\n";
    WriteStationFile("MSG.VTL", messages);
    const std::string statusRow = Row(25);

    Alt('m');
    ASSERT_TRUE(WaitForScreen("File: MSG.VTL"));
    EXPECT_NE(Row(1).find("Quit: ESC   Move \u2191 \u2193 PGUP PGDN HOME END"), std::string::npos)
        << ScreenDump();
    EXPECT_EQ(Row(2).substr(0, 14), "message line 1");
    Key("PageDown");
    ASSERT_TRUE(WaitForScreen("Line: 25"));
    EXPECT_EQ(Row(7).substr(0, 15), "message line 30");
    Key("Escape");
    ASSERT_TRUE(WaitForStartup());

    Alt('h');
    ASSERT_TRUE(WaitForScreen("ALT+Z - Set Clock"));
    Key("Escape");
    ASSERT_TRUE(WaitForScreen([&](const auto&) { return Row(25) == statusRow; },
                              "the status row back"));
}

}  // namespace
}  // namespace vtl::e2e
