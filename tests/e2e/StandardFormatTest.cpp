// With APRSFORMAT=STANDARD the packets that reach the air through the TNC simulator are in
// today's formats: Alt+T, the answer to a "?WX?" and the acknowledgement of a message, each
// decoded in full by an independent decoder.
#include "e2e/E2E.h"
#include "support/DecodeAprs.h"

namespace vtl::e2e {
namespace {

TEST_F(E2E, StandardFormatPacketsDecodeInFull) {
    // A message to the station and a query, both to destinations that are no "APRS".
    WriteStationFile("traffic.txt",
                     "#delay 1\n"
                     "KD9XYZ>APDW16,K0DIG*::{MYCALL:9}:Is the node up tonight?{12\n"
                     "#delay 1\n"
                     "N0GHI>APU25N,K0DIG*:?WX?\n");
    std::vector<std::string> config = DefaultConfig();
    config.push_back("APRSFORMAT=STANDARD");
    StartProgram(ProgramOptions().WithConfig(config).TncSim(
        {"--script", StationDir() + "/traffic.txt", "--once", "--mycall", "N0CALL"}));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 20.0)) << ScreenDump();
    // The acknowledgement first, then the answer after its random 1 to 15 seconds.
    ASSERT_TRUE(WaitForTncLog(":KD9XYZ   :ack12", 30.0));
    ASSERT_TRUE(WaitForTncLog("z4512.34N/09345.67W_", 30.0));
    Alt('t');
    ASSERT_TRUE(WaitFor([&] { return Transmitted(TncLog()).size() >= 3; }, 20.0)) << TncLog();

    int weather = 0, acks = 0;
    for (const std::string& packet : Transmitted(TncLog())) {
        SCOPED_TRACE(packet);
        const test::DecodedAprs decoded = test::DecodeAprs(packet);
        ASSERT_TRUE(decoded.ok) << decoded.text;
        EXPECT_TRUE(decoded.problems.empty()) << decoded.text;
        if (decoded.text.find("Weather Report") != std::string::npos) {
            ++weather;
            EXPECT_NE(decoded.text.find("N 45 12.3400, W 093 45.6700"), std::string::npos);
            for (const char* field :
                 {"wind", "direction", "gust", "temperature", "rain in last hour",
                  "rain since midnight", "humidity", "barometer"})
                EXPECT_TRUE(decoded.weather.contains(field)) << field << "\n" << decoded.text;
        } else if (decoded.text.find("ACK message 12 for \"KD9XYZ\"") != std::string::npos) {
            ++acks;
        } else {
            ADD_FAILURE() << "unexpected packet:\n" << decoded.text;
        }
    }
    EXPECT_EQ(weather, 2);
    EXPECT_EQ(acks, 1);
    // No empty packet after the acknowledgement.
    EXPECT_EQ(TncLog().find("TX N0CALL>CQ:\n"), std::string::npos) << TncLog();
}

}  // namespace
}  // namespace vtl::e2e
