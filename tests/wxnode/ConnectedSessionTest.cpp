// A whole program on simulated time: a station connects through the TNC, gives commands and
// leaves; lines before the connect are not obeyed.
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRig.h"

namespace vtl::test {
namespace {

// How many of the CR-ended lines in `text` are exactly `line`.
std::size_t CountLines(const std::string& text, const std::string& line) {
    std::size_t n = 0, start = 0;
    for (std::size_t end = text.find('\r'); end != std::string::npos;
         start = end + 1, end = text.find('\r', start)) {
        if (text.compare(start, end - start, line) == 0) ++n;
    }
    return n;
}

TEST(ConnectedSession, CommandsAreAnsweredOnlyWhileConnected) {
    ProgramRig rig(UtcTime(1997, 12, 31, 14, 3, 0));
    rig.tnc->SendAt(8.0, "W1AAA>APRS://VER\r");
    rig.tnc->SendAt(10.0, "*** CONNECTED to N0CALL-3 [12/31/97 14:03:10]\r");
    rig.tnc->SendAt(16.0, "//ver //beacon\r");
    rig.tnc->SendAt(18.0, "//WX\r");
    rig.tnc->SendAt(20.0, "//BYE\r");
    rig.tnc->SendAt(21.0, "*** DISCONNECTED\r");
    rig.tnc->SendAt(24.0, "//VER\r");
    EXPECT_EQ(rig.Run({}, 40.0), -1);

    const std::string& sent = rig.tnc->Received();
    EXPECT_EQ(CountLines(sent, "Ver Q75.5 "), 1u) << sent;
    EXPECT_NE(sent.find(" 20 MIN. BEACON toggled ON.\r"), std::string::npos);
    EXPECT_NE(sent.find("12-31-1997            14:03\r"), std::string::npos);
    EXPECT_NE(sent.find("\x03\rD\r"), std::string::npos);
    EXPECT_EQ(rig.program.BeaconOn, -1);
    EXPECT_EQ(rig.program.BeaconInterval, 4);
    EXPECT_EQ(rig.program.StationConnected, 0);
}

TEST(ConnectedSession, NoConnectOptionObeysMonitoredLines) {
    ProgramRig rig(UtcTime(1997, 12, 31, 14, 3, 0));
    rig.tnc->SendAt(8.0, "W1AAA>APRS://VER\r");
    EXPECT_EQ(rig.Run({"/NC"}, 20.0), -1);
    EXPECT_NE(rig.tnc->Received().find("Ver Q75.5 \r"), std::string::npos);
}

}  // namespace
}  // namespace vtl::test
