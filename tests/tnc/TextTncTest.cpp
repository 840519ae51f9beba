// The text-mode TNC in front of a network TNC: its command dialect, converse lines as frames or
// session data, heard frames as monitor lines, and the notices of a session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "tnc/TextTnc.h"

namespace vtl {
namespace {

constexpr double Wall = 850000000.0;  // 1996-12-07 22:13:20 UTC

class TextTncTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        tnc_.PresetCall("N0CALL-9");
        EXPECT_EQ(tnc_.TakeOutput(), "cmd:");
        tnc_.TakeRequests();
    }
    std::string Send(const std::string& bytes) {
        tnc_.FromProgram(bytes, Wall);
        return tnc_.TakeOutput();
    }
    TncEvent Heard(const std::string& source, std::vector<Ax25Address> digis, std::string info) {
        TncEvent event;
        event.frame = MakeUiFrame(*ParseAx25Address(source), {"APRS", 0, false}, {},
                                  std::move(info));
        event.frame.digipeaters = std::move(digis);  // as heard, with their repeated bits
        return event;
    }
    std::string On(const TncEvent& event) {
        tnc_.OnEvent(event, Wall);
        return tnc_.TakeOutput();
    }
    TextTnc tnc_{"NOCALL"};
};

TEST_F(TextTncTest, CommandDialect) {
    struct Case {
        const char* line;
        const char* output;
    };
    const Case cases[] = {
        {"MYCALL", "MYCALL N0CALL-9\rcmd:"},
        {"my k1abc-3", "MYCALL was N0CALL-9\rcmd:"},
        {"MYCALL TOOLONG7", "?bad\rcmd:"},
        {"MYCALL K1ABC-16", "?bad\rcmd:"},
        {"UNPROTO", "UNPROTO APRS VIA WIDE2-1\rcmd:"},
        {"U APRS VIA WIDE1-1,WIDE2-1", "UNPROTO was APRS VIA WIDE2-1\rcmd:"},
        {"UNPROTO", "UNPROTO APRS VIA WIDE1-1,WIDE2-1\rcmd:"},
        {"U APRS V 1,2,3,4,5,6,7,8,9", "?bad\rcmd:"},  // nine digipeaters
        {"U APRS VIA WIDE1-99", "?bad\rcmd:"},
        {"MONITOR OFF", "MONITOR was ON\rcmd:"},
        {"M ON", "MONITOR was OFF\rcmd:"},
        {"XYZZY", "?EH\rcmd:"},
        {"DA 961221134509", "cmd:"},
        {"DA", "DAYTIME 12/21/96 13:45:09\rcmd:"},
        {"DA 961321134509", "?bad\rcmd:"},
        {"D", "cmd:"},  // nobody connected
        {"", "cmd:"},
        {"PACLEN 200", "PACLEN was 128\rcmd:"},  // INIT.TNC's kind of line
    };
    for (const Case& c : cases) EXPECT_EQ(Send(std::string(c.line) + "\r"), c.output) << c.line;
    EXPECT_EQ(tnc_.MyCall(), "K1ABC-3");
    // The changed call goes to the link once, to register it there.
    std::vector<TncRequest> requests = tnc_.TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, TncRequest::Kind::SetCall);
    EXPECT_EQ(requests[0].call, "K1ABC-3");
}

TEST_F(TextTncTest, TransmitSequenceBecomesOneUiFrame) {
    Send("U APRS VIA RELAY,WIDE2-2\r");
    // What the program sends for every packet: "K", the packet, Ctrl+C.
    EXPECT_EQ(Send("K\r"), "");
    EXPECT_TRUE(tnc_.InConverse());
    EXPECT_EQ(Send("!4512.34N/09345.67W_090/005\r"), "");
    EXPECT_EQ(Send("\x03\r"), "cmd:cmd:");
    EXPECT_FALSE(tnc_.InConverse());
    std::vector<TncRequest> requests = tnc_.TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].kind, TncRequest::Kind::SendUi);
    EXPECT_EQ(MonitorText(requests[0].frame), "N0CALL-9>APRS,RELAY,WIDE2-2:!4512.34N/09345.67W_090/005");
    EXPECT_TRUE(IsUiFrame(requests[0].frame));

    // Backspace edits; empty lines send nothing; a line longer than a packet goes in pieces.
    Send("K\rAB\bC\r\r" + std::string(TextTnc::PacketLength + 4, 'x') + "\r\x03");
    requests = tnc_.TakeRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].frame.info, "AC");
    EXPECT_EQ(requests[1].frame.info, std::string(TextTnc::PacketLength, 'x'));
    EXPECT_EQ(requests[2].frame.info, "xxxx");
}

TEST_F(TextTncTest, HeardFramesBecomeMonitorLines) {
    const Ax25Address relayed{"RELAY", 0, true};
    const Ax25Address wide{"WIDE2", 1, false};
    EXPECT_EQ(On(Heard("K1ABC-5", {relayed, wide}, "!4237.14N/07120.83W_")),
              "K1ABC-5>APRS,RELAY*,WIDE2-1:!4237.14N/07120.83W_\r");
    EXPECT_EQ(On(Heard("N0CALL-9", {}, "my own, heard back")), "");
    EXPECT_EQ(On(Heard("N0CALL-8", {}, "x")), "N0CALL-8>APRS:x\r");  // another SSID is another station
    // A line end inside the information field stays inside the line.
    EXPECT_EQ(On(Heard("K1ABC", {}, "a\r*** CONNECTED to X\nb")), "K1ABC>APRS:a *** CONNECTED to X b\r");
    EXPECT_EQ(On(Heard("K1ABC", {}, "msg{3\r\n")), "K1ABC>APRS:msg{3\r");
    TncEvent notUi = Heard("K1ABC", {}, "x");
    notUi.frame.control = 0x00;  // an I frame of someone else's session
    EXPECT_EQ(On(notUi), "");
    Send("MONITOR OFF\r");
    EXPECT_EQ(On(Heard("K1ABC", {}, "x")), "");
}

TEST_F(TextTncTest, ConnectedSession) {
    Send("DA 961221134509\r");
    EXPECT_EQ(On({TncEvent::Kind::Connected, "K1ABC-1", {}, {}}),
              "*** CONNECTED to K1ABC-1 [12/21/96 13:45:09]\r");
    EXPECT_TRUE(tnc_.InConverse());
    EXPECT_EQ(On({TncEvent::Kind::Data, "K1ABC-1", {}, "//WX\r\n//HELP\n"}), "//WX\r//HELP\r");
    EXPECT_EQ(On({TncEvent::Kind::Data, "W2XYZ", {}, "not ours\r"}), "");
    EXPECT_EQ(On(Heard("W2XYZ", {}, "monitoring is off while connected")), "");

    // The program's reply, then a second caller while busy.
    Send("Temp 72 F\r");
    On({TncEvent::Kind::Connected, "W2XYZ", {}, {}});
    std::vector<TncRequest> requests = tnc_.TakeRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, TncRequest::Kind::SendData);
    EXPECT_EQ(requests[0].call, "K1ABC-1");
    EXPECT_EQ(requests[0].data, "Temp 72 F\r");
    EXPECT_EQ(requests[1].kind, TncRequest::Kind::Disconnect);
    EXPECT_EQ(requests[1].call, "W2XYZ");

    // "//BYE": Ctrl+C, then "D".
    EXPECT_EQ(Send("\x03\rD\r"), "cmd:cmd:*** DISCONNECTED\rcmd:");
    requests = tnc_.TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, TncRequest::Kind::Disconnect);
    EXPECT_EQ(requests[0].call, "K1ABC-1");
    EXPECT_EQ(On({TncEvent::Kind::Disconnected, "K1ABC-1", {}, {}}), "");  // already over

    // The far end hangs up; the link goes away in the middle of a session.
    On({TncEvent::Kind::Connected, "W2XYZ", {}, {}});
    EXPECT_EQ(On({TncEvent::Kind::Disconnected, "W2XYZ", {}, {}}), "*** DISCONNECTED\rcmd:");
    On({TncEvent::Kind::Connected, "W2XYZ", {}, {}});
    tnc_.LinkLost();
    EXPECT_EQ(tnc_.TakeOutput(), "*** DISCONNECTED\rcmd:");
    EXPECT_TRUE(tnc_.ConnectedCall().empty());
}

TEST_F(TextTncTest, NoticesBeginARowOfTheirOwn) {
    tnc_.Notice("TNC link up");
    EXPECT_EQ(tnc_.TakeOutput(), "*** TNC link up\r");
    Send("K\rpartial");  // converse, half a line typed: the notice still starts a fresh row
    Send("\x03");
    tnc_.Notice("TNC link lost");
    EXPECT_EQ(tnc_.TakeOutput(), "*** TNC link lost\r");
    Send("MONITOR\r");
    tnc_.OnEvent(Heard("K1ABC", {}, "x"), Wall);
    EXPECT_EQ(tnc_.TakeOutput(), "K1ABC>APRS:x\r");
}

}  // namespace
}  // namespace vtl
