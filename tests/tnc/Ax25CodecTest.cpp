// AX.25 addresses and frames, byte for byte, and the monitor line a TNC prints for a frame.
#include <gtest/gtest.h>

#include "support/Bytes.h"
#include "tnc/Ax25Frame.h"

namespace vtl {
namespace {

using test::Bytes;

// Takes the AX.25 codec from the bottom up: a call sign text to an address, an address to its
// seven bytes, a whole frame to bytes and back, and a decoded frame to its monitor line. Literal
// bytes stand beside the round trips, because an encoder and a decoder that share one mistake
// would still agree with each other. The tests share no state. Input that breaks a rule has to
// come back as an empty optional.
TEST(Ax25Address, ParsesCallSignTexts) {
    struct Case {
        const char* text;
        bool valid;
        const char* call;
        int ssid;
    };
    // An SSID runs from 0 to 15, so "K1ABC-16" is refused and "K1ABC-0" equals the bare call. A
    // dash needs a call before it and a number after it; lower case comes out in capitals.
    const Case cases[] = {
        {"N0CALL", true, "N0CALL", 0},   {"n0call-9", true, "N0CALL", 9},
        {"WIDE2-2", true, "WIDE2", 2},   {"wide1-1", true, "WIDE1", 1},
        {"N0CALL-123", false, "", 0},    {"RELAY", true, "RELAY", 0},
        {"K1ABC-15", true, "K1ABC", 15}, {"K1ABC-16", false, "", 0},
        {"K1ABC-", false, "", 0},        {"K1ABC-0", true, "K1ABC", 0},
        {"", false, "", 0},              {"-3", false, "", 0},
        {"K1 ABC", false, "", 0},        {"K1ABC-1X", false, "", 0},
        {"APRS", true, "APRS", 0},       {"TOOLONG1", false, "", 0},
    };
    for (const Case& c : cases) {
        std::optional<Ax25Address> address = ParseAx25Address(c.text);
        // A mismatch ends the test here, which keeps the dereferences below from reading an empty
        // optional.
        ASSERT_EQ(address.has_value(), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(address->call, c.call) << c.text;
        EXPECT_EQ(address->ssid, c.ssid) << c.text;
    }
    EXPECT_EQ(Ax25AddressText({"N0CALL", 9, true}), "N0CALL-9");
    EXPECT_EQ(Ax25AddressText({"APRS", 0, false}), "APRS");
}

TEST(Ax25Address, EncodesAndDecodesSevenBytes) {
    struct Case {
        Ax25Address address;
        bool last;
        std::string bytes;
    };
    // Each character is its ASCII code shifted left by one: 'A' 0x41 gives 0x82, and the blanks
    // that pad a short call give 0x40. The seventh byte is 0x60 plus the shifted SSID, with 0x80
    // for the flag and 0x01 for the last address: N0CALL-9 gives 0x60 + 0x12 + 0x01 = 0x73.
    const Case cases[] = {
        {{"APRS", 0, true}, false, Bytes({0x82, 0xA0, 0xA4, 0xA6, 0x40, 0x40, 0xE0})},
        {{"N0CALL", 9, false}, true, Bytes({0x9C, 0x60, 0x86, 0x82, 0x98, 0x98, 0x73})},
        {{"WIDE2", 15, true}, true, Bytes({0xAE, 0x92, 0x88, 0x8A, 0x64, 0x40, 0xFF})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeAx25Address(c.address, c.last), c.bytes) << c.address.call;
        // Starts as the wrong answer, so a decoder that leaves it untouched fails.
        bool last = !c.last;
        std::optional<Ax25Address> decoded = DecodeAx25Address(c.bytes, last);
        ASSERT_TRUE(decoded) << c.address.call;
        EXPECT_EQ(*decoded, c.address);
        EXPECT_EQ(last, c.last);
    }
}

TEST(Ax25Address, RefusesDamagedBytes) {
    // The first four rows end in a valid seventh byte, so the refusal must come from the call
    // characters.
    const std::string damaged[] = {
        Bytes({0x82, 0xA0, 0x40, 0xA6, 0x40, 0x40, 0xE0}),  // blank inside the call
        Bytes({0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0xE0}),  // no call at all
        Bytes({0x83, 0xA0, 0xA4, 0xA6, 0x40, 0x40, 0xE0}),  // low bit set in a character
        Bytes({0x5A, 0xA0, 0xA4, 0xA6, 0x40, 0x40, 0xE0}),  // '-' is no call character
        Bytes({0x82, 0xA0, 0xA4}),                          // short
    };
    for (const std::string& bytes : damaged) {
        bool last = false;
        EXPECT_FALSE(DecodeAx25Address(bytes, last)) << testing::PrintToString(bytes);
    }
}

TEST(Ax25Frame, UiFrameRoundTripsAndPrintsAsMonitorLine) {
    Ax25Frame frame = MakeUiFrame(*ParseAx25Address("N0CALL-9"), *ParseAx25Address("APRS"),
                                  {*ParseAx25Address("RELAY"), *ParseAx25Address("WIDE")},
                                  "!4512.34N/09345.67W_");
    const std::string bytes = EncodeAx25Frame(frame);
    // Four addresses, control byte, protocol id and 20 characters of information: 28 + 2 + 20 = 50
    // bytes.
    ASSERT_EQ(bytes.size(), 4 * 7 + 2 + frame.info.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 0xE0);   // destination: C bit
    EXPECT_EQ(static_cast<unsigned char>(bytes[13]), 0x72);  // source: SSID 9, not last
    EXPECT_EQ(static_cast<unsigned char>(bytes[27]), 0x61);  // last digipeater: extension bit
    EXPECT_EQ(bytes.substr(28, 2), Bytes({0x03, 0xF0}));
    std::optional<Ax25Frame> decoded = DecodeAx25Frame(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, frame);
    EXPECT_TRUE(IsUiFrame(*decoded));
    EXPECT_EQ(MonitorText(*decoded), "N0CALL-9>APRS,RELAY,WIDE:!4512.34N/09345.67W_");
}

TEST(Ax25Frame, StarFollowsTheLastRepeatedDigipeater) {
    struct Case {
        std::vector<bool> repeated;
        const char* line;
    };
    // One star stands for the repeats before it as well: with D1 and D2 both repeated, D2 alone
    // carries it.
    const Case cases[] = {
        {{}, "K1ABC>APRS:x"},
        {{false, false}, "K1ABC>APRS,D1,D2:x"},
        {{true, false}, "K1ABC>APRS,D1*,D2:x"},
        {{true, true}, "K1ABC>APRS,D1,D2*:x"},
        {{true, true, false}, "K1ABC>APRS,D1,D2*,D3:x"},
    };
    for (const Case& c : cases) {
        Ax25Frame frame;
        frame.source = {"K1ABC", 0, false};
        frame.destination = {"APRS", 0, true};
        for (std::size_t i = 0; i < c.repeated.size(); ++i)
            frame.digipeaters.push_back({"D" + std::to_string(i + 1), 0, c.repeated[i]});
        frame.info = "x";
        std::optional<Ax25Frame> decoded = DecodeAx25Frame(EncodeAx25Frame(frame));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(MonitorText(*decoded), c.line);
    }
}

TEST(Ax25Frame, FramesWithoutProtocolIdAndDamagedFrames) {
    // A connect request (SABM, 0x2F with the poll bit) has no protocol id and no information.
    Ax25Frame sabm;
    sabm.destination = {"N0CALL", 0, true};
    sabm.source = {"K1ABC", 1, false};
    sabm.control = 0x3F;
    sabm.pid.reset();
    const std::string bytes = EncodeAx25Frame(sabm);
    // Two addresses of seven bytes and the control byte; a protocol id would make it 16.
    EXPECT_EQ(bytes.size(), 15u);
    std::optional<Ax25Frame> decoded = DecodeAx25Frame(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, sabm);
    EXPECT_FALSE(IsUiFrame(*decoded));

    const std::string ui = EncodeAx25Frame(MakeUiFrame({"K1ABC", 0, false}, {"APRS", 0, false},
                                                       {}, "hi"));
    std::string noEnd = ui;
    // Byte 13 closes the source, the last address here. With its low bit cleared a third address
    // would have to follow, and only four bytes are left.
    noEnd[13] = static_cast<char>(noEnd[13] & ~1);  // the address field never ends
    std::string elevenAddresses;
    // The end bit is set on the eleventh, so just the count is wrong: AX.25 allows destination,
    // source and eight digipeaters, ten in all.
    for (int i = 0; i < 11; ++i) elevenAddresses += EncodeAx25Address({"D", 0, false}, i == 10);
    const std::string damaged[] = {
        "",
        ui.substr(0, 10),                  // inside the addresses
        ui.substr(0, 14),                  // no control byte
        ui.substr(0, 15),                  // UI without protocol id
        noEnd,
        EncodeAx25Address({"APRS", 0, false}, true) + Bytes({0x03, 0xF0}),  // one address
        elevenAddresses + Bytes({0x03, 0xF0}),
    };
    for (const std::string& frame : damaged)
        EXPECT_FALSE(DecodeAx25Frame(frame)) << testing::PrintToString(frame);
}

}  // namespace
}  // namespace vtl
