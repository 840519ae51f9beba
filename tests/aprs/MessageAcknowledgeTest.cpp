#include <gtest/gtest.h>

#include <string>

#include "aprs/Messages.h"
#include "tests/aprs/AprsFixture.h"

namespace vtl::test {
namespace {

const std::string Message = "W1AAA>APRS,WIDE::N0CALL   :Hi there{3\r";

class MessageAcknowledgeTest : public AprsFixture {
protected:
    MessageAcknowledgeTest() { program.config.MyCall = "N0CALL   "; }
    void Receive(const std::string& line) {
        program.TncLine = line;
        AcknowledgeMessage(program);
    }
    // Stored items, counted by their header lines.
    int StoredCount() const {
        std::string file = dir.Read("MSG.VTL");
        int count = 0;
        for (std::size_t at = file.find("2000 "); at != std::string::npos;
             at = file.find("2000 ", at + 1))
            ++count;
        return count;
    }
};

// The acknowledgement goes out as one converse line; the received line's carriage return
// rides along, so an empty line follows it before the converse mode ends.
TEST_F(MessageAcknowledgeTest, MessageToUsIsAcknowledgedAndStored) {
    Receive(Message);
    EXPECT_EQ(Sent(), "K\rW1AAA    :ack3\r\r\x03\r");
    EXPECT_EQ(program.Messaging.LastMessageSender, "W1AAA");
    EXPECT_EQ(program.Messaging.LastAckKey, "W1AAA{3\r");
    EXPECT_EQ(program.Messaging.LastAckTime, 15 * 3600 + 30 * 60 + 12);
    EXPECT_EQ(program.MessageWaiting, 1);
    EXPECT_EQ(Row(13).substr(0, 8), " MSG    ");
    std::string file = dir.Read("MSG.VTL");
    EXPECT_EQ(file.substr(file.size() - Message.size() - 4), "\r\n" + Message + "\r\n");
}

// The sender repeats until it hears us: a repeat within three minutes is dropped without a
// word, from then on it counts as new. Only the last acknowledgement is remembered.
TEST_F(MessageAcknowledgeTest, RepeatWithinThreeMinutesIsDropped) {
    double start = sim.Elapsed();
    Receive(Message);  // acknowledged at 15:30:12
    const struct {
        double after;  // seconds after the first acknowledgement
        std::string line;
        bool acknowledged;
    } steps[] = {
        {60, Message, false},
        {179.5, Message, false},
        {180, Message, true},
        {190, "W1AAA>APRS,WIDE::N0CALL   :Other{4\r", true},     // another number
        {200, Message, true},                                   // the key has moved on
        {210, "K2BBB>APRS,WIDE::N0CALL   :Hi there{3\r", true},  // another sender
    };
    int sent = 1, stored = 1;
    for (const auto& step : steps) {
        sim.Advance(start + step.after - sim.Elapsed());
        Receive(step.line);
        if (step.acknowledged) ++sent, ++stored;
        EXPECT_EQ(static_cast<int>(SentLines().size()), 4 * sent) << step.after << step.line;
        EXPECT_EQ(StoredCount(), stored) << step.after << step.line;
    }
}

// The time of day starts again at midnight: the day change lets the guard start again too.
TEST_F(MessageAcknowledgeTest, DayChangeResetsTheGuardTime) {
    SetClock(2000, 3, 21, 23, 59, 0);
    Receive(Message);
    SetClock(2000, 3, 22, 0, 4, 0);  // five minutes on, but the time of day is small
    Receive(Message);
    EXPECT_EQ(StoredCount(), 1);
    ResetLastAckTime(program);
    EXPECT_EQ(program.Messaging.LastAckTime, 0);
    Receive(Message);
    EXPECT_EQ(StoredCount(), 2);
}

TEST_F(MessageAcknowledgeTest, AcknowledgementsAndLinesWithoutASenderAreIgnored) {
    const char* lines[] = {
        "W1AAA>APRS::N0CALL   :ack3\r",
        "A>APRS::N0CALL   :Hi{1\r",  // ">" at position 2
        ">APRS::N0CALL   :Hi{1\r",
        "W1AAA APRS::N0CALL   :Hi{1\r",  // no ">" at all
    };
    for (const char* line : lines) {
        Receive(line);
        EXPECT_EQ(Sent(), "") << line;
        EXPECT_FALSE(dir.Exists("MSG.VTL")) << line;
        EXPECT_EQ(program.MessageWaiting, 0) << line;
        EXPECT_EQ(program.Messaging.LastAckKey, "") << line;
    }
}

// The acknowledgement carries the one character before the carriage return, and no "}".
TEST_F(MessageAcknowledgeTest, AcknowledgementText) {
    const struct {
        const char* line;
        const char* ack;
    } cases[] = {
        {"W1AAA>APRS::N0CALL   :Hi there{12\r", "W1AAA    :ack2"},
        {"W1AAA-15>APRS::N0CALL   :Hi{7\r", "W1AAA-15 :ack7"},
        {"KB1ABC-15>APRS::N0CALL   :Hi{7\r", "KB1ABC-15:ack7"},
        // The addressee field stays nine characters wide.
        {"KB1ABCD-15>APRS::N0CALL   :Hi{7\r", "KB1ABCD-1:ack7"},
        {"W1AAA>APRS::N0CALL   :Hi{1}\r", "W1AAA    :ack"},
        {"W1AAA>APRS::N0CALL   :no number\r", "W1AAA    :ackr"},
    };
    for (const auto& c : cases) {
        std::size_t before = SentLines().size();
        Receive(c.line);
        ASSERT_EQ(SentLines().size(), before + 4) << c.line;
        EXPECT_EQ(SentLines()[before + 1], c.ack) << c.line;
    }
}

}  // namespace
}  // namespace vtl::test
