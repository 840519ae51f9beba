// Messages on the real binary: a sender that repeats a message because it did not hear the
// acknowledgement gets one for every copy, and the message is stored once.
#include <fstream>
#include <sstream>

#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

TEST_F(E2E, ARepeatedMessageIsAcknowledgedAgainAndStoredOnce) {
    const std::string message = "W1AAA>APRS,WIDE2-1::N0CALL   :Hi there{3";
    const std::string script = RigDir() + "/repeat.txt";
    std::ofstream(script, std::ios::binary)
        << "#delay 2\n" << message << "\n#delay 30\n" << message << "\n#delay 2\n"
        // A later message, acknowledged too: the program has taken the copy before it.
        << "N0OK>APRS::N0CALL   :after{4\n#delay 30\n";
    StartProgram(ProgramOptions().TncSim({"--script", script}));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 30.0));
    ASSERT_TRUE(WaitForTncLog("N0OK     :ack4", 90.0));

    // What the program wrote to the TNC, without what the simulator sent on the air.
    std::istringstream lines(TncLog());
    int acks = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string text = line.size() > 13 ? line.substr(13) : line;
        if (!text.starts_with("TX ")) acks += CountOf(text, "W1AAA    :ack3");
    }
    EXPECT_EQ(acks, 2) << TncLog();
    const std::string stored = StationFile("MSG.VTL");
    EXPECT_EQ(CountOf(stored, "Hi there{3"), 1) << stored;
    EXPECT_EQ(CountOf(stored, "after{4"), 1) << stored;
}

}  // namespace
}  // namespace vtl::e2e
