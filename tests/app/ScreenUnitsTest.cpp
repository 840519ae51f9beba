// One system of units on the whole main screen: the configured one, and the other after
// Alt+Q C, in the header, the indoor temperature, the current values, the update line and the
// extremes bar alike.
#include <gtest/gtest.h>

#include "app/Exit.h"
#include "program/ScreenUnits.h"
#include "program/StatusLine.h"
#include "support/RecordText.h"
#include "tests/station/WeatherFixture.h"
#include "ui/Panel.h"
#include "ui/StationView.h"

namespace vtl {
namespace {

test::RecordText Sample() {
    return test::RecordText()
        .Field(6, 100)     // wind 6.2 mph, 10 km/h
        .Byte(12, 0xE9)    // NNW
        .Field(14, 201)    // gust 12.4 mph
        .Byte(20, 0xE9)
        .Field(26, 382)    // 38.2 F
        .Field(30, 125)    // 1.25 in of rain today
        .Field(34, 10118)  // 1011.8 mb, 29.88 inHg
        .Field(50, 685)    // indoors 68.5 F
        .Field(54, 650)
        .Field(62, 274);
}

class ScreenUnitsTest : public test::WeatherFixture {};

TEST_F(ScreenUnitsTest, ConfiguredUnitsHoldEverywhereAndAltQCSwitchesThemAll) {
    const struct {
        const char* kph;
        bool switched;  // Alt+Q, then C
        bool metric;
    } cases[] = {{"N", false, false}, {"N", true, true}, {"Y", false, true}, {"K", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kph) + (c.switched ? " switched" : ""));
        program.config.KphDisplay = c.kph;
        TakeScreenUnitsFromConfig(program);
        if (c.switched) {
            sim.TypeKeys("c");
            EXPECT_FALSE(ConfirmExit(program));
        }
        EXPECT_EQ(ScreenIsMetric(program), c.metric);
        program.WeatherAreaCursor = {};
        Hold(Sample());
        RunUpdateCycle(program);
        DrawStatusLine(program);
        DrawPanel(program);

        const std::string header = Row(13), values = Row(14), update = Row(15), extremes = Row(23);
        EXPECT_EQ(header.substr(10, 10), c.metric ? "WIND (KPH)" : "WIND (MPH)");
        EXPECT_EQ(header.substr(73, 6), c.metric ? "20.3 C" : "68.5 F");
        EXPECT_EQ(values.substr(10, 10), c.metric ? "NNW   10.0" : "NNW    6.2");
        EXPECT_EQ(values.substr(23, 5), c.metric ? "  3c/" : " 38.2");
        EXPECT_EQ(values.substr(36, 6), c.metric ? "1011.8" : "29.88\xDB");
        EXPECT_EQ(values.substr(52, 5), c.metric ? " 31.8" : " 1.25");
        EXPECT_EQ(update.substr(15, 13), c.metric ? " 20.0     3.4" : " 12.4    38.2");
        EXPECT_EQ(update.substr(36, 6), c.metric ? "1011.8" : "29.88 ");
        EXPECT_EQ(update.substr(51, 16), c.metric ? "  31.8/ 31.8 mm." : "  1.25/ 1.25 in.");
        EXPECT_NE(extremes.find(c.metric ? "C @" : "F @"), std::string::npos) << extremes;
        EXPECT_EQ(extremes.find(c.metric ? "F @" : "C @"), std::string::npos) << extremes;
        EXPECT_NE(extremes.find(c.metric ? " KPH @" : " MPH @"), std::string::npos) << extremes;
    }
}

}  // namespace
}  // namespace vtl
