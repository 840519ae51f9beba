// "//DIGI <command": only the digipeater-path commands reach the TNC; the rest is refused with
// a reply and sends no TNC command at all.
#include "wxnode/DigiCommandRule.h"

#include <gtest/gtest.h>

#include "WxNodeFixture.h"

namespace vtl {
namespace {

// An accepted command comes back in the form to be sent: upper case, without its CR and without
// the blank after a comma. Eight digipeaters pass and nine do not; an SSID of 16 is past AX.25's
// limit of 15. A control character inside the text refuses the whole command instead of being
// dropped.
TEST(DigiCommandRule, OnlyPathCommandsPass) {
    const struct {
        const char* text;
        const char* sent;  // nullptr: refused
    } cases[] = {
        {"UNPROTO APRS VIA WIDE2-2\r", "UNPROTO APRS VIA WIDE2-2"},
        {"unproto apx VIA relay,wide2-1", "UNPROTO APX VIA RELAY,WIDE2-1"},
        {"UNPROTO APRS VIA WIDE1-1, WIDE2-1\r", "UNPROTO APRS VIA WIDE1-1,WIDE2-1"},
        {"UNPROTO APRS", "UNPROTO APRS"},
        {"DIGIPEAT ON", "DIGIPEAT ON"},
        {"digipeat off\r", "DIGIPEAT OFF"},
        {"UNPROTO APRS VIA A,B,C,D,E,F,G,H", "UNPROTO APRS VIA A,B,C,D,E,F,G,H"},
        {"UNPROTO APRS VIA A,B,C,D,E,F,G,H,I", nullptr},  // nine digipeaters
        {"MYCALL HACKED", nullptr},
        {"RESET", nullptr},
        {"UNPROTO APRS VIA WIDE2-2\x03RESET", nullptr},
        {"UNPROTO APRS VIA WIDE2-16", nullptr},
        {"UNPROTO APRS VIA", nullptr},
        {"UNPROTO APRS WIDE2-2", nullptr},
        {"UNPROTO APRS VIA WIDE,,WIDE", nullptr},
        {"DIGIPEAT MAYBE", nullptr},
        {"DIGIPEAT ON OFF", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        std::optional<std::string> sent = AllowedDigiCommand(c.text);
        // The null pointer has to be sorted out first, because a std::string cannot be built from
        // it.
        if (c.sent)
            EXPECT_EQ(sent, std::optional<std::string>(c.sent)) << c.text;
        else
            EXPECT_FALSE(sent) << c.text << " -> " << *sent;
    }
}

class DigiCommand : public test::WxNodeFixture {};

TEST_F(DigiCommand, ARefusedCommandIsAnsweredAndNoCommandReachesTheTnc) {
    EXPECT_EQ(Command("//DIGI <MYCALL HACKED"),
              test::Lines{"DIGI refused: only UNPROTO call VIA path or DIGIPEAT ON/OFF"});
    // \x03 is the byte that precedes a TNC command, so its absence shows that command mode was not
    // even entered. Command has already drained the transmit queue, so nothing is still on its
    // way.
    EXPECT_EQ(tnc->Received().find('\x03'), std::string::npos);
}

}  // namespace
}  // namespace vtl
