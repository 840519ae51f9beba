// The transmit queue: pauses served by the loop, packets held through a session and sent once
// after it, a connect in the middle of a packet, and what one station can make it send.
#include "program/TransmitQueue.h"

#include <gtest/gtest.h>

#include <string>

#include "aprs/TransmitPacket.h"
#include "aprs/WeatherBeacon.h"
#include "app/TncLine.h"
#include "program/TncSend.h"
#include "tests/aprs/AprsFixture.h"

namespace vtl::test {
namespace {

class TransmitQueueTest : public AprsFixture {
protected:
    TransmitQueueTest() {
        program.config.Latitude = "3150.12N";
        program.config.Longitude = "10212.34W";
        program.CurrentWeather.GustDirectionDegrees = "360";
        program.config.RemoteControlCode = "ZQXW";
        program.config.MyCall = "N0CALL   ";
        program.screen.SetTextWindow(15, 22);
    }
    // Feeds TNC text through the line handler as the main loop does.
    void Feed(const std::string& text) {
        tnc->SendNow(text);
        sim.Advance(0.01);
        while (program.tncPort->Waiting() > 0) {
            HandleTncCharacter(program);
            CheckDisconnect(program);
        }
    }
    int Count(const std::string& line) {
        int n = 0;
        for (const auto& sent : SentLines()) n += sent == line;
        return n;
    }
};

TEST_F(TransmitQueueTest, PausesRunWhileTheLoopGoesOn) {
    TransmitPacket(program, "hello");
    // "K" at once; the rest waits for its pause without holding the caller.
    EXPECT_EQ(tnc->Received(), "K\r");
    EXPECT_EQ(sim.Elapsed(), 0.0);
    EXPECT_NEAR(program.transmit.NextDeadline(), PauseSeconds(1), 1e-9);
    SendToTnc(program, "MYCALL N0CALL");  // in its turn, after the packet's Ctrl+C
    EXPECT_EQ(Sent(), "K\rhello\r\x03\rMYCALL N0CALL\r");
    EXPECT_TRUE(program.transmit.Idle());
}

// A station connected: every unconnected packet waits; the beacon goes out once after the
// session, with the values of then; the status row says one is held.
TEST_F(TransmitQueueTest, HeldThroughASessionAndSentOnceAfter) {
    Feed("*** CONNECTED to W9XYZ [12/31/97 14:03:10]\r");
    SendWeatherBeacon(program);
    SendWeatherBeacon(program);  // a second request while one waits
    TransmitPacket(program, "W1AAA    :ack3", "W1AAA");
    Feed("//VER\r");
    EXPECT_EQ(Sent(), "Ver Q75.5 \r");  // the session's reply, nothing else
    EXPECT_TRUE(program.transmit.Held());
    EXPECT_NE(Row(24).find("TX HELD"), std::string::npos);

    program.CurrentWeather.GustDirectionDegrees = "090";
    sim.Advance(120);
    Feed("*** DISCONNECTED\r");
    EXPECT_FALSE(program.transmit.Held());
    EXPECT_EQ(Row(24).find("TX HELD"), std::string::npos);
    EXPECT_EQ(Count("K"), 2);
    EXPECT_EQ(Count("\x03"), 2);
    EXPECT_EQ(Count("W1AAA    :ack3"), 1);
    std::vector<std::string> lines = SentLines();
    ASSERT_GE(lines.size(), 3u);
    // Composed when it went out: the time and the wind direction of then.
    EXPECT_TRUE(lines[2].starts_with("/211532/3150.12N/10212.34W_090/")) << lines[2];
}

TEST_F(TransmitQueueTest, AConnectDuringAPacketStopsItBeforeItReachesTheStation) {
    // Before its text: the packet is held and goes out whole after the session.
    TransmitPacket(program, "hello");
    sim.Advance(0.5);
    Feed("*** CONNECTED to W9XYZ [12/31/97 14:03:10]\r");
    sim.Advance(5);
    program.transmit.Serve();
    EXPECT_EQ(tnc->Received(), "K\r");
    EXPECT_TRUE(program.transmit.Held());
    Feed("*** DISCONNECTED\r");
    EXPECT_EQ(Sent(), "K\rK\rhello\r\x03\r");

    // After its text: no Ctrl+C, which would leave the session's TNC in command mode.
    const std::size_t before = Sent().size();
    TransmitPacket(program, "again");
    sim.Advance(1.5);
    program.transmit.Serve();
    Feed("*** CONNECTED to W9XYZ [12/31/97 14:03:10]\r");
    sim.Advance(5);
    program.transmit.Serve();
    EXPECT_EQ(tnc->Received().substr(before), "K\ragain\r");
    EXPECT_FALSE(program.transmit.Held());
}

// One station gets its share of the channel: a burst, then about one packet every few seconds;
// other stations are not held back by it.
TEST_F(TransmitQueueTest, WhatOneStationCanMakeItSendIsBounded) {
    int accepted = 0;
    for (int i = 0; i < 40; ++i) accepted += TransmitPacket(program, "N0BAD    :ack1", "N0BAD");
    EXPECT_GE(accepted, 10);
    EXPECT_LT(accepted, 20);
    EXPECT_EQ(program.transmit.Refused(), 40 - accepted);
    EXPECT_TRUE(TransmitPacket(program, "W1AAA    :ack2", "W1AAA"));
    EXPECT_TRUE(TransmitPacket(program, "own bulletin"));  // the program's own: never refused

    sim.Advance(60);  // a quarter of a minute of channel time comes back
    int later = 0;
    for (int i = 0; i < 40; ++i) later += TransmitPacket(program, "N0BAD    :ack1", "N0BAD");
    EXPECT_GE(later, 10);
    EXPECT_LT(later, 20);
}

}  // namespace
}  // namespace vtl::test
