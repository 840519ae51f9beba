// Text typed on the main screen reaches the TNC, and what the TNC sends shows in the monitor.
#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

TEST_F(E2E, TypedLineReachesTheTncAndItsAnswerIsShown) {
    StartProgram();
    ASSERT_TRUE(WaitForStartup());
    Keys("MYCALL");
    Key("Enter");
    ASSERT_TRUE(WaitForTncLog(" MYCALL\n"));
    EXPECT_TRUE(WaitForScreen("MYCALL N0CALL"));
}

}  // namespace
}  // namespace vtl::e2e
