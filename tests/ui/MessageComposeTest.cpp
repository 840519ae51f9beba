#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/aprs/AprsFixture.h"
#include "ui/ComposeMessage.h"

namespace vtl::test {
namespace {

class MessageComposeTest : public AprsFixture {
protected:
    MessageComposeTest() { program.screen.SetTextWindow(); }
    // Keys one at a time; a text of several letters is typed letter by letter.
    void Type(std::initializer_list<std::string> keys) {
        for (const auto& key : keys) {
            if (key.size() > 1 && key[0] != '\0')
                for (char c : key) sim.TypeKeys(std::string(1, c));
            else
                sim.TypeKeys(key);
        }
    }
    // One dialog; the packet it transmitted, or "" when it sent nothing.
    std::string Compose(std::initializer_list<std::string> keys) {
        Type(keys);
        std::size_t before = SentLines().size();
        ComposeMessage(program);
        std::vector<std::string> lines = SentLines();
        if (lines.size() == before) return "";
        EXPECT_EQ(lines.size(), before + 3);
        EXPECT_EQ(lines[before], "K");
        EXPECT_EQ(lines[before + 2], "\x03");
        return lines[before + 1];
    }
    MessageStateData& state = program.Messaging;
};

TEST_F(MessageComposeTest, MessageToATypedAddressee) {
    EXPECT_EQ(Compose({"m", "w1aaa\r", "\r", "hello there\r", "y"}), "W1AAA    :HELLO THERE{1");
    EXPECT_EQ(state.LastAddressee, "W1AAA");
    EXPECT_EQ(state.MessageNumber, 1);
    EXPECT_EQ(Row(5).substr(9, 30), "To: W1AAA" + std::string(21, ' '));
    EXPECT_EQ(Row(6).substr(9, 23), "Enter Message # (1-9)1 ");
    EXPECT_EQ(Row(7).substr(9, 20), "Enter Message text: ");
    EXPECT_EQ(Row(9).substr(4, 71), "W1AAA    :HELLO THERE{1" + std::string(48, ' '));
    EXPECT_EQ(Row(10).substr(9, 19), "OK to Xmit?  (Y/N)Y");
    EXPECT_EQ(CellAt(program.screen.Cells(), 9, 5).attr, 112);  // black on light grey
    EXPECT_EQ(program.screen.Foreground(), 7);
    EXPECT_EQ(program.screen.Background(), 1);
}

// Numbers run 1 to 9 and start again at 1; a new addressee starts at 1. An empty addressee
// writes to the last sender, which is the last addressee while no message was received.
TEST_F(MessageComposeTest, MessageNumbersCycleAndRestartForANewAddressee) {
    EXPECT_EQ(Compose({"M", "W1AAA\r", "\r", "A\r", "Y"}), "W1AAA    :A{1");
    EXPECT_EQ(Compose({"M", "\r", "\r", "B\r", "Y"}), "W1AAA    :B{2");
    EXPECT_EQ(Compose({"M", "\r", "\r", "C\r", "Y"}), "W1AAA    :C{3");
    EXPECT_EQ(Compose({"M", "K2BBB-7\r", "\r", "D\r", "Y"}), "K2BBB-7  :D{1");
    EXPECT_EQ(Compose({"M", "\r", "9", "E\r", "Y"}), "W1AAA    :E{9");  // the last sender
    EXPECT_EQ(Compose({"M", "\r", "\r", "F\r", "Y"}), "W1AAA    :F{1");
}

TEST_F(MessageComposeTest, EmptyAddresseeAnswersTheLastSender) {
    state.LastMessageSender = "KB1ABC-15";
    state.LastAddressee = "W1AAA";
    state.MessageNumber = 4;
    EXPECT_EQ(Compose({"M", "\r", "\r", "RGR\r", "Y"}), "KB1ABC-15:RGR{5");
    EXPECT_EQ(Row(5).substr(9, 25), "To:             KB1ABC-15");
    EXPECT_EQ(Compose({"M", "\r", "3", "AGN\r", "Y"}), "KB1ABC-15:AGN{3");
    EXPECT_EQ(state.MessageNumber, 3);
}

// A bulletin keeps its own number; a digit typed is sent but not kept.
TEST_F(MessageComposeTest, BulletinsAreNumberedOnTheirOwn) {
    EXPECT_EQ(Compose({"B", "\r", "net tonight\r", "Y"}), "BLN1     :NET TONIGHT{1");
    EXPECT_EQ(Row(5).substr(9, 24), "Enter Bulletin # (1-9)1 ");
    EXPECT_EQ(Row(7).substr(9, 21), "Enter Bulletin text: ");
    EXPECT_EQ(Compose({"B", "5", "X\r", "Y"}), "BLN5     :X{5");
    EXPECT_EQ(state.BulletinNumber, 2);
    state.BulletinNumber = 9;
    EXPECT_EQ(Compose({"B", "\r", "Y\r", "Y"}), "BLN1     :Y{1");
    EXPECT_EQ(state.MessageNumber, 0);
}

// Whatever is not sent gives its number back, so the next one takes it.
TEST_F(MessageComposeTest, NothingSentLeavesTheNumbersAsTheyWere) {
    state.MessageNumber = 4;
    state.BulletinNumber = 6;
    state.LastMessageSender = "W1AAA";
    const struct {
        std::initializer_list<std::string> keys;
        const char* what;
    } cases[] = {
        {{"\r"}, "no kind"},
        {{"M", "\r", "\r", "\r"}, "message without text"},
        {{"B", "\r", "\r"}, "bulletin without text"},
        {{"M", "\r", "\r", "HI\r", "N"}, "message not confirmed"},
        {{"B", "\r", "HI\r", "\x1b"}, "bulletin not confirmed"},
        {{"M", "\r", "\r", "BLN HI\r", "("}, "message mentioning BLN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compose(c.keys), "") << c.what;
        EXPECT_EQ(state.MessageNumber, 4) << c.what;
        EXPECT_EQ(state.BulletinNumber, 6) << c.what;
    }
}

// Esc (or Alt+Q) in any field cancels: nothing is sent or offered, and the numbers, the last
// sender and the last addressee stay as they were.
TEST_F(MessageComposeTest, EscInAnyFieldCancelsWithoutEffect) {
    const std::string esc = "\x1b", altQ("\0\x10", 2);
    const std::vector<std::vector<std::string>> cases = {
        {esc},
        {altQ},
        {"B", esc},
        {"B", "\r", esc},
        {"B", "\r", "X", esc},
        {"B", "\r", "X", "\r", esc},
        {"M", esc},
        {"M", "K", "1", "X", "\r", esc},
        {"M", "K", "1", "X", "\r", "3", esc},
        {"M", "\r", "\r", "H", "I", "\r", altQ},
    };
    for (const auto& keys : cases) {
        state.LastMessageSender = "";
        state.LastAddressee = "W2BBB";
        state.MessageNumber = 4;
        state.BulletinNumber = 7;
        for (const auto& key : keys) sim.TypeKeys(key);
        ComposeMessage(program);
        EXPECT_EQ(Sent(), "") << keys.size();
        EXPECT_EQ(state.LastMessageSender, "") << keys.size();
        EXPECT_EQ(state.LastAddressee, "W2BBB") << keys.size();
        EXPECT_EQ(state.MessageNumber, 4) << keys.size();
        EXPECT_EQ(state.BulletinNumber, 7) << keys.size();
        EXPECT_EQ(sim.PollKey(), "") << keys.size();
    }
}

// The longest packet: nine characters of addressee, 58 of text; ":" and blanks are allowed,
// characters outside the set are not.
TEST_F(MessageComposeTest, FieldsTakeTheirCharactersAndLengths) {
    std::string packet = "KB1ABC-15:A:B" + std::string(55, 'T') + "{1";
    EXPECT_EQ(Compose({"x", "m", "KB1ABC-15", "\r", "a:b|~", std::string(56, 't'), "Y"}), packet);
    EXPECT_EQ(Row(9).substr(4, 70), packet);
}

// Work falling due ends the dialog as if nothing had been typed: no addressee taken over,
// no number spent, nothing sent.
TEST_F(MessageComposeTest, WorkFallingDueEndsTheDialogWithoutEffect) {
    state.LastAddressee = "W1AAA";
    state.MessageNumber = 2;
    UpdateDueIn(5);
    double t = sim.Elapsed();
    sim.ScriptKey(t + 1, "M");
    sim.ScriptKey(t + 2, "K");
    sim.ScriptKey(t + 3, "2");
    sim.ScriptKey(t + 9, "\r");
    ComposeMessage(program);
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(state.LastAddressee, "W1AAA");
    EXPECT_EQ(state.MessageNumber, 2);

    UpdateDueIn(5);
    t = sim.Elapsed();
    for (const char* key : {"B", "\r", "H", "I"}) sim.ScriptKey(t += 1, key);
    ComposeMessage(program);
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(state.BulletinNumber, 0);
}

// Alt+O: the window opens over the screen, which is back as it was afterwards.
TEST_F(MessageComposeTest, CommandRestoresTheScreen) {
    program.screen.PrintAt(6, 1, std::string(80, '#'));
    program.screen.SetTextWindow(15, 22);
    program.screen.MoveCursor(17, 4);
    program.keyText = std::string("\0\x18", 2);
    Type({"B", "\r", "HI\r", "Y"});
    CommandComposeMessage(program);
    EXPECT_EQ(SentLines()[1], "BLN1     :HI{1");
    EXPECT_EQ(Row(6), std::string(80, '#'));
    EXPECT_EQ(program.keyText, "");
    EXPECT_EQ(program.screen.CursorRow(), 17);
    EXPECT_EQ(program.screen.CursorColumn(), 4);
}

}  // namespace
}  // namespace vtl::test
