// KISS framing with its escapes, the AGW header, and the network TNC's address texts.
#include <gtest/gtest.h>

#include "support/Bytes.h"
#include "tnc/AgwFrame.h"
#include "tnc/KissFraming.h"
#include "tnc/LinkProtocol.h"
#include "tnc/TncAddress.h"

namespace vtl {
namespace {

using test::Bytes;

// Covers what lies between the program and a network TNC: KISS frames, AGW frames, the session
// events drawn from AGW frames, and the text that names the TNC. The KISS decoder and the AGW
// reader keep an unfinished frame from one Feed to the next, so the same stream is cut into pieces
// of several sizes and has to give the same frames. Their answers to bad input differ: KISS picks
// up again at the next FEND, while AGW has no such marker and stays broken until Reset.
TEST(Kiss, EscapesFendAndFesc) {
    struct Case {
        KissFrame frame;
        std::string bytes;
    };
    // FEND 0xC0 becomes 0xDB 0xDC and FESC 0xDB becomes 0xDB 0xDD. 0xDC and 0xDD are special just
    // after a FESC, so in the fourth row they pass unchanged.
    const Case cases[] = {
        {{0, 0, "AB"}, Bytes({0xC0, 0x00, 'A', 'B', 0xC0})},
        {{0, 0, Bytes({0xC0})}, Bytes({0xC0, 0x00, 0xDB, 0xDC, 0xC0})},
        {{0, 0, Bytes({0xDB})}, Bytes({0xC0, 0x00, 0xDB, 0xDD, 0xC0})},
        {{0, 0, Bytes({0xDB, 0xDC, 0xC0, 0xDD})},
         Bytes({0xC0, 0x00, 0xDB, 0xDD, 0xDC, 0xDB, 0xDC, 0xDD, 0xC0})},
        {{2, 1, Bytes({0x20})}, Bytes({0xC0, 0x21, 0x20, 0xC0})},
        // Type bytes equal to FEND and FESC are escaped too.
        {{12, 0, "x"}, Bytes({0xC0, 0xDB, 0xDC, 'x', 0xC0})},
        {{13, 11, "y"}, Bytes({0xC0, 0xDB, 0xDD, 'y', 0xC0})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeKissFrame(c.frame), c.bytes);
        KissDecoder decoder;
        std::vector<KissFrame> frames = decoder.Feed(c.bytes);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], c.frame);
    }
}

// The type byte is the port in the high four bits and the command in the low four, so the 256
// pairs cover each byte value once, FEND (port 12, command 0) and FESC (port 13, command 11) among
// them. The data ends in 0xDB, which puts an escape right before the closing FEND.
TEST(Kiss, EveryPortAndCommandRoundTrips) {
    for (int port = 0; port < 16; ++port) {
        for (int command = 0; command < 16; ++command) {
            const KissFrame frame{port, command, Bytes({0xC0, 'd', 0xDB})};
            KissDecoder decoder;
            const std::vector<KissFrame> frames = decoder.Feed(EncodeKissFrame(frame));
            ASSERT_EQ(frames.size(), 1u) << port << "/" << command;
            EXPECT_EQ(frames[0], frame);
        }
    }
}

TEST(Kiss, DecoderFindsFramesInAnyChunking) {
    const std::string stream = Bytes({'x', 'y'}) +  // noise before the first FEND
                               EncodeKissFrame({0, 0, Bytes({'a', 0xC0, 'b'})}) +
                               Bytes({0xC0, 0xC0}) +  // fill
                               EncodeKissFrame({0, 0, "second"});
    // The stream is 20 bytes long. A chunk of 6 ends between 0xDB and 0xDC, so the decoder has to
    // remember a pending escape across calls.
    for (std::size_t chunk = 1; chunk <= stream.size(); ++chunk) {
        KissDecoder decoder;
        std::vector<KissFrame> frames;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            for (KissFrame& f : decoder.Feed(stream.substr(at, chunk))) frames.push_back(f);
        }
        ASSERT_EQ(frames.size(), 2u) << "chunk " << chunk;
        EXPECT_EQ(frames[0].data, Bytes({'a', 0xC0, 'b'}));
        EXPECT_EQ(frames[1].data, "second");
        // Neither the noise before the first FEND nor the empty frames between FENDs count as
        // damage.
        EXPECT_EQ(decoder.Damaged(), 0);
    }
}

TEST(Kiss, DamagedFramesAreCountedAndTheNextOneIsKept) {
    KissDecoder decoder;
    // A bad escape, then a good frame.
    std::vector<KissFrame> frames =
        decoder.Feed(Bytes({0xC0, 0x00, 'a', 0xDB, 'q', 'b', 0xC0}) + EncodeKissFrame({0, 0, "ok"}));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].data, "ok");
    EXPECT_EQ(decoder.Damaged(), 1);
    // A frame beyond the limit.
    frames = decoder.Feed(Bytes({0xC0, 0x00}) + std::string(KissDecoder::MaxFrameSize + 10, 'z') +
                          Bytes({0xC0}) + EncodeKissFrame({0, 0, "after"}));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].data, "after");
    // The same decoder goes on from the bad escape, so the count adds up: one for that and one for
    // the whole overlong frame, however many bytes it runs over.
    EXPECT_EQ(decoder.Damaged(), 2);
}

TEST(Agw, HeaderLayout) {
    AgwFrame frame;
    frame.port = 1;
    frame.kind = 'D';
    frame.pid = 0xF0;
    frame.callFrom = "N0CALL-9";
    frame.callTo = "K1ABC";
    frame.data = "hello\r";
    const std::string bytes = EncodeAgwFrame(frame);
    ASSERT_EQ(bytes.size(), AgwHeaderSize + 6);
    EXPECT_EQ(bytes.substr(0, 8), Bytes({1, 0, 0, 0, 'D', 0, 0xF0, 0}));
    // Each call fills ten bytes, padded with zeros: eight characters leave two, five leave five.
    EXPECT_EQ(bytes.substr(8, 10), std::string("N0CALL-9") + Bytes({0, 0}));
    EXPECT_EQ(bytes.substr(18, 10), std::string("K1ABC") + std::string(5, '\0'));
    // The data length, low byte first, then four zero bytes that complete the 36-byte header.
    EXPECT_EQ(bytes.substr(28, 8), Bytes({6, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bytes.substr(36), "hello\r");
}

TEST(Agw, ReaderSplitsTheStreamAndStopsOnANonsenseLength) {
    AgwFrame a;
    a.kind = 'K';
    // 300 is 0x012C, so the length needs its second byte; a reader that took just the first would
    // cut the data at 44.
    a.data = std::string(300, 'x');
    AgwFrame b;
    b.kind = 'C';
    b.callFrom = "K1ABC";
    b.callTo = "N0CALL";
    const std::string stream = EncodeAgwFrame(a) + EncodeAgwFrame(b);
    // 36 ends the first piece exactly at the end of a header, before any of its data has come.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{36}, stream.size()}) {
        AgwReader reader;
        std::vector<AgwFrame> frames;
        for (std::size_t at = 0; at < stream.size(); at += chunk)
            for (AgwFrame& f : reader.Feed(stream.substr(at, chunk))) frames.push_back(f);
        ASSERT_EQ(frames.size(), 2u) << "chunk " << chunk;
        EXPECT_EQ(frames[0], a);
        EXPECT_EQ(frames[1], b);
    }
    AgwReader reader;
    std::string header = EncodeAgwFrame(b);
    // Byte 31 is the high byte of the length, which becomes 0x7F000000.
    header[31] = 0x7F;  // a length of about two thousand million
    // The good frame behind the bad header is not found either: with the length unusable, nothing
    // tells where the next frame starts.
    EXPECT_TRUE(reader.Feed(header + EncodeAgwFrame(a)).empty());
    EXPECT_TRUE(reader.Broken());
    reader.Reset();
    EXPECT_EQ(reader.Feed(EncodeAgwFrame(b)).size(), 1u);
}

// The other call of a session frame goes into the connect notice, the connect log and MSG.VTL:
// one that is no call sign makes the frame count as damaged, and nothing of it gets through.
TEST(Agw, SessionFramesWhoseCallIsNoCallSignAreDropped) {
    AgwProtocol agw;
    // Gives the protocol its own call, the one the frames below are addressed to.
    agw.Opening("N0CALL-9");
    const auto frame = [](char kind, const std::string& from, std::string data = {}) {
        AgwFrame f;
        f.kind = kind;
        f.callFrom = from;
        f.callTo = "N0CALL-9";
        f.data = std::move(data);
        return EncodeAgwFrame(f);
    };
    std::vector<TncEvent> events;
    // Three bad calls come first: a carriage return, an escape character and a blank inside the
    // call. The last two frames show that a proper session still opens and carries data after
    // them.
    agw.Feed(frame('C', "W1AAA\r//BYE") + frame('D', "W1AAA\x1b]2", "//WX\r") +
                 frame('d', "W1 AAA") + frame('C', "W1AAA-7") + frame('D', "W1AAA-7", "//WX\r"),
             0.0, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, TncEvent::Kind::Connected);
    EXPECT_EQ(events[0].call, "W1AAA-7");
    EXPECT_EQ(events[1].kind, TncEvent::Kind::Data);
    EXPECT_EQ(agw.Damaged(), 3);
}

TEST(TncAddress, ParsesTheThreeForms) {
    struct Case {
        const char* text;
        bool valid;
        TncAddress address;
    };
    using P = TncAddress::Protocol;
    // Without a port, agw takes 8000 and kiss 8001; a given port must be a whole number from 1 to
    // 65535. Brackets keep the colons of an IPv6 address apart from the port and are dropped from
    // the host. Just kiss has the form with a device path.
    const Case cases[] = {
        {"agw://127.0.0.1:8000", true, {P::Agw, "127.0.0.1", "8000", ""}},
        {"agw://localhost", true, {P::Agw, "localhost", "8000", ""}},
        {"kiss://radio.local:9001", true, {P::Kiss, "radio.local", "9001", ""}},
        {"kiss://10.0.0.2", true, {P::Kiss, "10.0.0.2", "8001", ""}},
        {"agw://[::1]:8010", true, {P::Agw, "::1", "8010", ""}},
        {"kiss:/dev/ttyUSB0", true, {P::Kiss, "", "", "/dev/ttyUSB0"}},
        {"agw://", false, {}},
        {"agw://host:", false, {}},
        {"agw://host:0", false, {}},
        {"agw://host:65536", false, {}},
        {"agw://host:80a", false, {}},
        {"kiss:", false, {}},
        {"agw:/dev/ttyS0", false, {}},
        {"kiss://a/b:1", false, {}},
    };
    for (const Case& c : cases) {
        // True for the malformed rows too: the scheme alone decides, so a mistyped address can be
        // told from a plain serial device.
        EXPECT_TRUE(NamesNetworkTnc(c.text)) << c.text;
        std::optional<TncAddress> address = ParseTncAddress(c.text);
        ASSERT_EQ(address.has_value(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(*address, c.address) << c.text;
        }
    }
    EXPECT_FALSE(NamesNetworkTnc("/dev/ttyS0"));
    // The text shows the port that was filled in.
    EXPECT_EQ(TncAddressText(*ParseTncAddress("agw://127.0.0.1")), "agw 127.0.0.1:8000");
    EXPECT_EQ(TncAddressText(*ParseTncAddress("kiss:/dev/ttyS1")), "kiss /dev/ttyS1");
}

}  // namespace
}  // namespace vtl
