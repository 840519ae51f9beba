// The one filter of converse lines: no control character but the line's end reaches the TNC.
// Command lines (the program's own, the operator's keys) go as they are.
#include <gtest/gtest.h>

#include "program/TncControls.h"
#include "program/TransmitQueue.h"
#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

class TncWriteTest : public ::testing::Test {
protected:
    TncWriteTest() {
        sim.AttachDevice("COM1", tnc);
        program.tncPort = sim.OpenSerial("COM1", 9600, 8192);
    }
    // What reached the TNC since the last look.
    std::string Sent() {
        sim.Advance(0.1);
        std::string fresh = tnc->Received().substr(seen_);
        seen_ = tnc->Received().size();
        return fresh;
    }
    std::size_t seen_ = 0;

    SimPlatform sim{UtcTime(1997, 6, 12, 10, 15, 2)};
    std::shared_ptr<ScriptedDevice> tnc = std::make_shared<ScriptedDevice>();
    Program program{sim};
};

TEST_F(TncWriteTest, ConverseLineKeepsOnlyItsFinalCarriageReturn) {
    const struct {
        std::string text;
        std::string sent;
        long dropped;
    } cases[] = {
        {"W1AAA    :ack3", "W1AAA    :ack3\r", 0},
        {"N0CALL [06/12/97 10:15:02]\r", "N0CALL [06/12/97 10:15:02]\r", 0},  // its own end
        {"AB\x03RESET 1234567", "ABRESET 1234567\r", 1},
        {"hi\r\x03RESET\r", "hiRESET\r", 2},
        {"a\nb\tc\x7f" "d\x1b[2J", "abcd[2J\r", 4},
        {"\x83MYCALL X\xff", "MYCALL X\r", 2},  // Ctrl+C and DEL with the eighth bit
        {"Gr\xfc\xdf" "e", "Gr\xfc\xdf" "e\r", 0},  // other high bytes are text
        {"", "\r", 0},
    };
    for (const auto& c : cases) {
        long dropped = 0;
        EXPECT_EQ(ConverseLine(c.text, dropped), c.sent) << c.text;
        EXPECT_EQ(dropped, c.dropped) << c.text;
    }
}

// Through the queue: the reply line is filtered, the commands around it are not.
TEST_F(TncWriteTest, QueueFiltersConverseStepsOnly) {
    program.StationConnected = 1;
    program.transmit.QueueReplyCommand("\x03");
    program.transmit.QueueReplyLine("By AB\x03RESET");
    program.transmit.Queue(CommandTransmission("\x03MYCALL N0CALL", LineEnding::None));
    for (int i = 0; i < 20; ++i) {
        sim.Advance(0.5);
        program.transmit.Serve();
    }
    EXPECT_EQ(Sent(), "\x03\rBy ABRESET\r\x03MYCALL N0CALL");
    EXPECT_EQ(program.transmit.ControlsDropped(), 1);
}

}  // namespace
}  // namespace vtl::test
