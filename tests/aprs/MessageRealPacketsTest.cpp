// Real APRS traffic, one packet a line as a TNC monitors it, through the message handlers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "aprs/Messages.h"
#include "aprs/TncLineValue.h"
#include "support/RealPackets.h"
#include "tests/aprs/AprsFixture.h"
#include "util/FileText.h"
#include "util/Text.h"

namespace vtl::test {
namespace {

std::vector<std::string> RealPackets() {
    std::vector<std::string> lines;
    for (const std::string& line : RealPacketFile("aprs-real.txt"))
        if (!line.empty()) lines.push_back(line + "\r");
    return lines;
}

class MessageRealPacketsTest : public AprsFixture {
protected:
    MessageRealPacketsTest() : packets(RealPackets()) {}
    void SetUp() override {
        VTL_NEED_REAL_PACKETS(packets);
        ASSERT_EQ(packets.size(), 223u);
    }
    // What the TNC line handler does with every finished line.
    void Offer(const std::string& line) {
        ReceiveMessage(program, ParseTncLine(line));
    }
    std::vector<std::string> Acks() {
        std::vector<std::string> acks;
        for (const std::string& line : SentLines())
            if (line.find(":ack") != std::string::npos) acks.push_back(line);
        return acks;
    }

    std::vector<std::string> packets;
};

// Every byte of every packet is found again in the file, in its place: printable bytes as they
// came, control bytes (C0, DEL, C1) as their visible stand-in.
TEST_F(MessageRealPacketsTest, EveryPacketIsStoredWhole) {
    for (const std::string& packet : packets) {
        dir.Remove("MSG.VTL");
        StoreMessage(program, packet);
        std::string file = dir.Read("MSG.VTL");
        std::size_t body = file.find("\r\n") + 2;
        std::string joined;
        for (std::size_t at = body; at < file.size();) {
            std::size_t end = file.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << packet;
            joined += file.substr(at, end - at);
            at = end + 2;
        }
        // A piece of nothing but the closing carriage return is not written.
        const std::string stored = packet.size() % 80 == 1 ? packet.substr(0, packet.size() - 1) : packet;
        EXPECT_EQ(joined, FileText(stored.substr(0, stored.size() - (stored.ends_with('\r') ? 1 : 0))) +
                              (stored.ends_with('\r') ? "\r" : ""));
    }
}

// Messages addressed to this call exactly are answered, whatever the destination; rejections
// and acknowledgements are not; the repeats of one sender with the same ending within three
// minutes (lines 71 to 74 end like line 70) are answered each and stored once. The two "BLN"
// bulletins (lines 175 and 188) are stored in every case.
TEST_F(MessageRealPacketsTest, MessagesToUsAreAcknowledged) {
    const struct {
        const char* myCall;
        const char* format;
        std::vector<std::string> acks;
        int stored;
    } cases[] = {
        // The classic acknowledgement carries the id's last character, also of the reply-ack form.
        {"OH7LZB   ", "",
         {"OH7AA-1  :ack1", "OH7AA-1  :ack1", "OH7AA-1  :ack1", "OH7AA-1  :ack4", "OH7AA-1  :ack4",
          "OH7AA-1  :ack4", "OH7AA-1  :ack2", "OH7AA-1  :ack2", "OH7AA-1  :ack2", "OH7AA-1  :ack2",
          "OH7AA-1  :ack2"},
         2 + 7},
        // The standard acknowledgement carries the whole id, also of the reply-ack form.
        {"OH7LZB   ", "STANDARD",
         {":OH7AA-1  :ack1", ":OH7AA-1  :ack1", ":OH7AA-1  :ack1", ":OH7AA-1  :ack1Ff84",
          ":OH7AA-1  :ack1Ff84", ":OH7AA-1  :ack1Ff84", ":OH7AA-1  :ack42", ":OH7AA-1  :ack42",
          ":OH7AA-1  :ack42", ":OH7AA-1  :ack42", ":OH7AA-1  :ack42"},
         2 + 7},
        // Telemetry definitions are messages too, and have no id: stored, never answered.
        {"M0XER-3  ", "", {}, 2 + 4},
        {"M0XER-3  ", "STANDARD", {}, 2 + 4},
        // Sent to the software's own destination (no "APRS" in the line).
        {"WB2OSZ   ", "", {"WHO-IS   :ackF"}, 2 + 1},
        {"WB2OSZ   ", "STANDARD", {":WHO-IS   :ackXF"}, 2 + 1},
        // From "A", which is no call (the sender needs two characters).
        {"WA1XYX-15", "STANDARD", {}, 2},
    };
    for (const auto& c : cases) {
        program.config.MyCall = c.myCall;
        program.config.AprsFormat = c.format;
        program.Messaging = {};
        program.MessageWaiting = 0;
        dir.Remove("MSG.VTL");
        std::size_t before = Acks().size();
        for (const std::string& packet : packets) Offer(packet);
        std::vector<std::string> acks = Acks();
        acks.erase(acks.begin(), acks.begin() + static_cast<long>(before));
        EXPECT_EQ(acks, c.acks) << c.myCall << c.format;
        EXPECT_EQ(program.MessageWaiting, 1) << c.myCall;  // the bulletins
        std::string file = dir.Read("MSG.VTL");
        int items = 0;
        for (std::size_t at = file.find("03-21-2000"); at != std::string::npos;
             at = file.find("03-21-2000", at + 1))
            ++items;
        EXPECT_EQ(items, c.stored) << c.myCall << c.format;
    }
}

}  // namespace
}  // namespace vtl::test
