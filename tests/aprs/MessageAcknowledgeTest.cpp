#include <gtest/gtest.h>

#include <string>

#include "aprs/Messages.h"
#include "aprs/TncLineValue.h"
#include "tests/aprs/AprsFixture.h"

namespace vtl::test {
namespace {

const std::string Message = "W1AAA>APRS,WIDE::N0CALL   :Hi there{3\r";

class MessageAcknowledgeTest : public AprsFixture {
protected:
    MessageAcknowledgeTest() { program.config.MyCall = "N0CALL   "; }
    void Receive(const std::string& line) {
        ReceiveMessage(program, ParseTncLine(line));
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

// The acknowledgement goes out as one converse line, and no empty packet after it.
TEST_F(MessageAcknowledgeTest, MessageToUsIsAcknowledgedAndStored) {
    Receive(Message);
    EXPECT_EQ(Sent(), "K\rW1AAA    :ack3\r\x03\r");
    EXPECT_EQ(program.Messaging.LastMessageSender, "W1AAA");
    EXPECT_EQ(program.Messaging.LastAckKey, "W1AAA{3\r");
    EXPECT_EQ(program.Messaging.LastAckTime, 15 * 3600 + 30 * 60 + 12);
    EXPECT_EQ(program.MessageWaiting, 1);
    EXPECT_EQ(Row(13).substr(0, 8), " MSG    ");
    std::string file = dir.Read("MSG.VTL");
    EXPECT_EQ(file.substr(file.size() - Message.size() - 4), "\r\n" + Message + "\r\n");
}

// The sender repeats until it hears us, and our last acknowledgement may have been lost:
// every copy is answered. A copy within three minutes of the last copy is the same message
// and is stored once; the guard remembers only the last message.
TEST_F(MessageAcknowledgeTest, EveryCopyIsAcknowledgedAndStoredOnce) {
    double start = sim.Elapsed();
    Receive(Message);  // at 15:30:12
    const struct {
        double after;  // seconds after the first copy
        std::string line;
        bool acknowledged;
        bool stored;
    } steps[] = {
        {30, Message, true, false},
        {60, Message, true, false},
        {239, Message, true, false},  // 179 s after the copy before: the same message
        {420, Message, true, true},   // 181 s: a new one
        {430, "W1AAA>APRS,WIDE::N0CALL   :Other{4\r", true, true},     // another number
        {440, Message, true, true},                                   // the key has moved on
        {450, "K2BBB>APRS,WIDE::N0CALL   :Hi there{3\r", true, true},  // another sender
        {460, "K2BBB>APRS,WIDE::N0CALL   :no id\r", false, true},   // asks for no answer
        {490, "K2BBB>APRS,WIDE::N0CALL   :no id\r", false, false},
    };
    int sent = 1, stored = 1;
    for (const auto& step : steps) {
        sim.Advance(start + step.after - sim.Elapsed());
        const std::size_t before = SentLines().size();
        Receive(step.line);
        if (step.acknowledged) ++sent;
        if (step.stored) ++stored;
        ASSERT_EQ(static_cast<int>(SentLines().size()), 3 * sent) << step.after << step.line;
        if (step.acknowledged) {
            EXPECT_EQ(SentLines()[before + 1].substr(9, 4), ":ack") << step.after << step.line;
        }
        EXPECT_EQ(StoredCount(), stored) << step.after << step.line;
    }
    EXPECT_EQ(program.Messaging.LastMessageSender, "K2BBB");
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

// Sender and id are copied onto the air, so a message whose fields are anything but a call
// sign and a short id is stored and not answered: a Ctrl+C in either would run the rest as a
// TNC command. A message without an id asks for no acknowledgement.
TEST_F(MessageAcknowledgeTest, MessagesWithoutValidFieldsAreStoredButNotAnswered) {
    const char* lines[] = {
        "\x03RESET>APRS::N0CALL   :hi there{1\r",
        "W1AAA>APRS::N0CALL   :hi{1\x03RESET\r",
        "W1 AA>APRS::N0CALL   :Hi{2\r",
        "W1AAA-1*>APRS::N0CALL   :Hi{3\r",
        "W1AAA-155>APRS::N0CALL   :Hi{4\r",   // SSID of three
        "KB1ABCD-15>APRS::N0CALL   :Hi{5\r",  // ten characters
        "W1AAA>APRS::N0CALL   :Hi{123456\r",  // id of six
        "W1AAA>APRS::N0CALL   :Hi{\r",
        "W1AAA>APRS::N0CALL   :Hi{1-2\r",
        "W1AAA>APRS::N0CALL   :no number\r",
    };
    int stored = 0;
    for (const char* line : lines) {
        Receive(line);
        EXPECT_EQ(Sent(), "") << line;
        EXPECT_EQ(StoredCount(), ++stored) << line;
        EXPECT_EQ(program.Messaging.LastMessageSender, "") << line;
    }
    EXPECT_EQ(program.MessageWaiting, 1);
}

// The acknowledgement carries the last character of the id; a reply-ack after "}" is no part
// of it.
TEST_F(MessageAcknowledgeTest, AcknowledgementText) {
    const struct {
        const char* line;
        const char* ack;
    } cases[] = {
        {"W1AAA>APRS::N0CALL   :Hi there{12\r", "W1AAA    :ack2"},
        {"W1AAA-15>APRS::N0CALL   :Hi{7\r", "W1AAA-15 :ack7"},
        {"KB1ABC-15>APRS::N0CALL   :Hi{7\r", "KB1ABC-15:ack7"},
        {"W1AAA>APRS::N0CALL   :Hi{1}\r", "W1AAA    :ack1"},
        {"W1AAA>APRS::N0CALL   :Hi{1Ff84}f001\r", "W1AAA    :ack4"},
        {"w1aaa>APRS::N0CALL   :Hi{ab\r", "w1aaa    :ackb"},
    };
    for (const auto& c : cases) {
        std::size_t before = SentLines().size();
        Receive(c.line);
        ASSERT_EQ(SentLines().size(), before + 3) << c.line;
        EXPECT_EQ(SentLines()[before + 1], c.ack) << c.line;
    }
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// Only the information field decides: a message is one with a 9-character addressee field, and
// it is answered only when that addressee is this station's call exactly.
TEST_F(MessageAcknowledgeTest, OnlyMessagesAddressedToUsExactlyAreAnswered) {
    const struct {
        const char* line;
        bool acknowledged;
        bool stored;
    } cases[] = {
        {"W1AAA>APU25N::N0CALL   :Hi{3\r", true, true},       // any destination
        {"W1AAA>APRS:N0CALL   :Hi{4\r", true, true},          // the classic form
        {"W1AAA>APRS::N0CALL-1 :Hi{5\r", false, false},       // another station of ours
        {"W1AAA>APRS::K2BBB    :Hi N0CALL   {6\r", false, false},  // our call in the text
        {"W1AAA>APRS:>N0CALL   was here\r", false, false},   // a status, not a message
        {"W1AAA>APRS::N0CALL   :rej7\r", false, false},       // a rejection is no message
        {"W1AAA>APRS::N0CALL   :ack8\r", false, false},
        {"W1AAA>APRS::N0CALL   :BLN talk{9\r", true, true},   // "BLN" in the text only
    };
    for (const auto& c : cases) {
        dir.Remove("MSG.VTL");
        const std::size_t before = SentLines().size();
        Receive(c.line);
        EXPECT_EQ(SentLines().size(), before + (c.acknowledged ? 3 : 0)) << c.line;
        EXPECT_EQ(dir.Exists("MSG.VTL"), c.stored) << c.line;
    }
}

TEST_F(MessageAcknowledgeTest, BulletinIsStoredAndNeverAnswered) {
    Receive("W1AAA>APDW16::BLN3     :Net tonight{3\r");
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(program.MessageWaiting, 1);
    EXPECT_NE(dir.Read("MSG.VTL").find("BLN3     :Net tonight"), std::string::npos);
}

// The standard acknowledgement: ":", the sender padded to nine, ":ack" and the whole id.
TEST_F(MessageAcknowledgeTest, StandardAcknowledgementEchoesTheWholeId) {
    program.config.AprsFormat = "STANDARD";
    const struct {
        const char* line;
        const char* ack;  // nullptr: stored, no acknowledgement
    } cases[] = {
        {"W1AAA>APRS::N0CALL   :Hi there{12\r", ":W1AAA    :ack12"},
        {"W1AAA>APRS::N0CALL   :Hi{7\r", ":W1AAA    :ack7"},
        {"KB1ABC-15>APRS::N0CALL   :Hi{ABCDE\r", ":KB1ABC-15:ackABCDE"},
        {"W1AAA>APRS::N0CALL   :Hi{AB}CD\r", ":W1AAA    :ackAB"},  // the reply-ack form
        {"W2BBB>APRS::N0CALL   :no id at all\r", nullptr},
        {"W3CCC>APRS::N0CALL   :Hi{ABCDEF\r", nullptr},  // six characters: no id
        {"KB1ABCD-15>APRS::N0CALL   :Hi{1\r", nullptr},  // a call that no addressee holds
    };
    for (const auto& c : cases) {
        const std::size_t before = SentLines().size();
        dir.Remove("MSG.VTL");
        Receive(c.line);
        if (c.ack == nullptr) {
            EXPECT_EQ(SentLines().size(), before) << c.line;
        } else {
            ASSERT_EQ(SentLines().size(), before + 3) << c.line;
            EXPECT_EQ(SentLines()[before + 1], c.ack) << c.line;
        }
        EXPECT_TRUE(dir.Exists("MSG.VTL")) << c.line;
    }
}

}  // namespace
}  // namespace vtl::test
