// A completed TNC line read once: its kind, the notice, the header parts of a monitored packet,
// the packet behind the prompts and the text a heard report keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aprs/TncLineValue.h"
#include "support/RealPackets.h"

namespace vtl::test {
namespace {

struct Header {
    const char* source;
    const char* destination;
    const char* path;
    const char* repeatedBy;
    const char* information;
    char dataType;
};

void ExpectHeader(const PacketParts& parts, const Header& want, const std::string& legend) {
    EXPECT_EQ(parts.source, want.source) << legend;
    EXPECT_EQ(parts.destination, want.destination) << legend;
    EXPECT_EQ(parts.path, want.path) << legend;
    EXPECT_EQ(parts.repeatedBy, want.repeatedBy) << legend;
    EXPECT_EQ(parts.information, want.information) << legend;
    EXPECT_EQ(parts.dataType, want.dataType) << legend;
}

// Every packet of the corpus but the two without a header is a monitored packet whose parts
// give the line back; a sample of them part by part.
TEST(TncLineValueTest, RealPacketsSplitIntoTheirParts) {
    const std::vector<std::string> lines = RealPacketFile("aprs-real.txt");
    VTL_NEED_REAL_PACKETS(lines);
    ASSERT_EQ(lines.size(), 223u);
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const TncLineValue line = ParseTncLine(lines[n - 1] + "\r");
        EXPECT_EQ(line.text, lines[n - 1] + "\r");
        if (n == 98 || n == 99) {  // "A>B" and "A:asd"
            EXPECT_EQ(line.kind, TncLineKind::ConnectedText) << n;
            continue;
        }
        ASSERT_EQ(line.kind, TncLineKind::MonitoredPacket) << n;
        const PacketParts& p = line.packet;
        const std::string route = p.destination + (p.path.empty() ? "" : "," + p.path);
        EXPECT_EQ(p.source + ">" + route + ":" + p.information, lines[n - 1]) << n;
        EXPECT_EQ(p.dataType, p.information.empty() ? 0 : p.information[0]) << n;
    }

    const struct {
        int line;
        Header want;
    } samples[] = {
        {1, {"OH2RDP-1", "BEACON-15", "OH2RDG*,WIDE", "OH2RDG", "!60ff.51N/0250akh3r99hfae", '!'}},
        {2, {"K6IFR_S", "APJS10", "TCPIP*,qAC,K6IFR-BS", "TCPIP",
             ";K6IFR B *250300z3351.79ND11626.40WaRNG0040 440 Voice 447.140 -5.00 Mhz", ';'}},
        // The first element marked "*" is the relay, not the last.
        {24, {"OZ2BRN-4", "5U2V08", "OZ3RIN-3,OZ4DIA-2*,WIDE2-1,qAR,DB0KUE", "OZ4DIA-2",
              "`'O<l!{,,\"4R}", '`'}},
        {46, {"OH7AA-1", "APRS", "WIDE1-1,WIDE2-2,qAo,OH7AA", "", ":OH7LZB   :Testing, 1 2 3{1",
              ':'}},
        // A third-party packet: the inner header is information.
        {91, {"A-1", "APRS", "B-2,WIDE1*", "WIDE1", "}C>APU25N,TCPIP,A-1*::DEF      :ack56", '}'}},
        {56, {"OH2RDU", "UIDIGI", "", "", " UIDIGI 1.9", ' '}},
    };
    for (const auto& s : samples)
        ExpectHeader(ParseTncLine(lines[s.line - 1] + "\r").packet, s.want, std::to_string(s.line));
}

TEST(TncLineValueTest, KindAndNoticeOfEachLine) {
    const struct {
        const char* text;
        TncLineKind kind;
        TncNotice notice;
    } cases[] = {
        {"*** CONNECTED to N0CALL-3 [06/12/97 10:15:02]\r", TncLineKind::TncNotice,
         TncNotice::Connected},
        {"cmd:*** CONNECTED to N0CALL-3\r", TncLineKind::TncNotice, TncNotice::Connected},
        {"*** DISCONNECTED\r", TncLineKind::TncNotice, TncNotice::Disconnected},
        // A packet that talks about a connect is none; a notice followed by a header still is.
        {"W1AAA>APRS:*** CONNECTED\r", TncLineKind::MonitoredPacket, TncNotice::None},
        {"*** CONNECTED to N0CALL>APRS:x\r", TncLineKind::MonitoredPacket, TncNotice::Connected},
        {"cmd:N0CALL>APRS:hello\r", TncLineKind::Prompt, TncNotice::None},
        {"cmd:\r", TncLineKind::Prompt, TncNotice::None},
        {"//WX\r", TncLineKind::ConnectedText, TncNotice::None},
        {"Hello there\r", TncLineKind::ConnectedText, TncNotice::None},
        // No source before the ">", or a ":" before it: no header.
        {">APRS:x\r", TncLineKind::ConnectedText, TncNotice::None},
        {"N0:CALL>APRS:x\r", TncLineKind::ConnectedText, TncNotice::None},
        {"N0CALL>APRS\r", TncLineKind::ConnectedText, TncNotice::None},
        {"", TncLineKind::ConnectedText, TncNotice::None},
    };
    for (const auto& c : cases) {
        const TncLineValue line = ParseTncLine(c.text);
        EXPECT_EQ(line.kind, c.kind) << c.text;
        EXPECT_EQ(line.notice, c.notice) << c.text;
        if (line.kind != TncLineKind::MonitoredPacket) {
            EXPECT_EQ(line.packet.source, "") << c.text;
        }
    }
}

// The relay as the monitor has always read it: the first element after the source that ends
// with "*", a decoration after a "/" (two characters) not part of it.
TEST(TncLineValueTest, RepeatedByReadsTheStarMark) {
    const struct {
        const char* text;
        const char* repeatedBy;
    } cases[] = {
        {"N0CALL>APRS:x\r", ""},
        {"N0CALL>APRS,WIDE1-1,WIDE2-1:x\r", ""},
        {"N0CALL>APRS,W1AAA,WIDE2*:x\r", "WIDE2"},
        {"N0CALL*>APRS,W1AAA*:x\r", "W1AAA"},
        {"N0CALL>APRS,W1AAA*/V:x\r", "W1AAA"},
        {"N0CALL>APRS,W1AAA,*:x\r", ""},
        {"N0CALL>APRS,W1AAA:x*\r", ""},  // after the ":" nothing is header
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTncLine(c.text).packet.repeatedBy, c.repeatedBy) << c.text;
}

// What the heard-weather reader takes: the packet behind the prompts, from a source of two
// characters up; and the text it keeps: cut after a first blank beyond column 20.
TEST(TncLineValueTest, PacketBehindThePromptsAndTheTextAReportKeeps) {
    const struct {
        const char* text;
        const char* source;  // nullptr: no packet behind the prompts
        const char* reportText;
    } cases[] = {
        {"W1AAA>APRS:_01011200c000s000g000t050\r", "W1AAA", "W1AAA>APRS:_01011200c000s000g000t050\r"},
        {"cmd:cmd:W1AAA>APRS:_x\r", "W1AAA", "W1AAA>APRS:_x\r"},
        {"W1AAA>APRS,WIDE:/211530/3150.12N_090/005 Nice day\r", "W1AAA",
         "W1AAA>APRS,WIDE:/211530/3150.12N_090/005 "},
        {"W1AAA>AP RS:_x late blank\r", "W1AAA", "W1AAA>AP RS:_x late blank\r"},
        {"cmd:W1AAA>APRS,WIDE2-1:_x comment\r", "W1AAA", "W1AAA>APRS,WIDE2-1:_x "},
        {"A>APRS:_x\r", nullptr, ""},
        {"W1AAA>APRS:hello cmd:\r", nullptr, ""},  // the prompt leaves no packet
        {"Hello there\r", nullptr, ""},
    };
    for (const auto& c : cases) {
        const TncLineValue line = ParseTncLine(c.text);
        ASSERT_EQ(line.behindPrompts.has_value(), c.source != nullptr) << c.text;
        if (c.source) {
            EXPECT_EQ(line.behindPrompts->source, c.source) << c.text;
        }
        EXPECT_EQ(line.reportText, c.reportText) << c.text;
    }
}

TEST(TncLineValueTest, CommandLinesBeginWithTwoSlashes) {
    const struct {
        const char* text;
        bool command;
    } cases[] = {
        {"//WX\r", true},
        {"W1AAA>APRS://WX\r", true},  // a monitored packet: its information field
        {"W1AAA>APRS:see //WX\r", false},
        {"please //WX\r", false},
        {"cmd://WX\r", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsCommandLine(ParseTncLine(c.text)), c.command) << c.text;
}

}  // namespace
}  // namespace vtl::test
