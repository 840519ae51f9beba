/*
 * Checks the weather packet from its single fields up to its transmission. The field functions are
 * tried alone on rounding and width, then ComposeWeatherPacket is compared with whole packets
 * built from the fixture's readings, and last the beacon command is timed on the simulated TNC.
 * Composing is not free of side effects: in high/low mode it rewrites the beacon text in the
 * configuration, so the order of calls on one program matters.
 */
#include "aprs/WeatherBeacon.h"

#include <gtest/gtest.h>

#include "tests/aprs/AprsFixture.h"
#include "ui/BeaconCommands.h"

namespace vtl::test {
namespace {

struct FieldCase {
    float value;
    const char* text;
};

// The sign is tested before rounding: 0.3 is above zero and becomes "000", while 0.0 is not and
// stays "0". Values at or below zero get no padding, and -0.4 gives "0", not "-0". A half goes to
// the even neighbour: 98.5 to 98, 99.5 to 100.
TEST(WeatherBeaconFields, TemperaturePadsOnlyAboveZeroAndRoundsHalvesToEven) {
    const FieldCase cases[] = {{72.4f, "072"}, {0.3f, "000"}, {0.2f, "000"}, {0.0f, "0"},
                               {-0.4f, "0"},   {-4.6f, "-5"}, {-12.0f, "-12"}, {99.5f, "100"},
                               {98.5f, "098"}, {104.0f, "104"}};
    for (const auto& c : cases) EXPECT_EQ(TemperatureField(c.value), c.text) << c.value;
}

// Unlike the temperature, a zero is padded too. Three digits are a minimum and not a limit, so
// 1000 keeps all four.
TEST(WeatherBeaconFields, WindHasAtLeastThreeDigits) {
    const FieldCase cases[] = {{5.0f, "005"},  {12.0f, "012"},  {123.0f, "123"}, {2.5f, "002"},
                               {3.5f, "004"},  {0.0f, "000"},   {1000.0f, "1000"}};
    for (const auto& c : cases) EXPECT_EQ(WindField(c.value), c.text) << c.value;
}

// Ten inches and more is held at the field's end: "000" would be a plainly wrong rain.
TEST(WeatherBeaconFields, RainOfTenInchesOrMoreIsHeldAt999) {
    const FieldCase cases[] = {{7.0f, "007"}, {125.0f, "125"}, {0.0f, "000"},
                               {999.0f, "999"}, {1000.0f, "999"}, {12345.0f, "999"}};
    for (const auto& c : cases) EXPECT_EQ(RainField(c.value), c.text) << c.value;
}

// 100 needs its third digit, and 0.4 rounds to "00" but is still a field.
TEST(WeatherBeaconFields, HumidityHasAtLeastTwoDigits) {
    const FieldCase cases[] = {{5.0f, "05"}, {46.0f, "46"}, {100.0f, "100"}, {0.4f, "00"},
                               {45.5f, "46"}, {44.5f, "44"}};
    for (const auto& c : cases) EXPECT_EQ(HumidityField(c.value), c.text) << c.value;
}

class WeatherBeaconTest : public AprsFixture {
protected:
    WeatherBeaconTest() {
        program.config.Latitude = "3150.12N";
        program.config.Longitude = "10212.34W";
        program.config.BeaconText = "Nice day";
        CurrentWeatherData& wx = program.CurrentWeather;
        wx.GustDirectionDegrees = "090";
        wx.WindDirectionDegrees = "270";  // the classic packet carries the gust's direction
        wx.WindSpeed = 5;
        wx.WindGust = 8;
        wx.OutdoorTemp = 72;
        wx.RainToday = 12;
        wx.Barometer = 29.92f;
        // Barometer and this value work as a pair: the first decides whether the packet has a
        // pressure field, the second supplies its digits.
        wx.BarometerTenthsMb = 10132;
        wx.Humidity = 45;
        program.RainAccumulation.RainThisHour = 0;
    }
};

// Reads as day 21 at 15:30, position, gust direction 090, wind 005, temperature 072, rain this
// hour 000, rain today 012, pressure 0132, humidity 45 and gust 008. The beacon text follows after
// a blank.
TEST_F(WeatherBeaconTest, ComposesThePacketFieldByField) {
    EXPECT_EQ(ComposeWeatherPacket(program),
              "/211530/3150.12N/10212.34W_090/005/T072R000p012b0132h45g008_VnQ7 Nice day");
}

TEST_F(WeatherBeaconTest, StampIsDayHourMinuteOfTheProgramClock) {
    // The 59 seconds are cut off, not rounded up to 00:06.
    SetClock(1997, 1, 1, 0, 5, 59);
    EXPECT_EQ(ComposeWeatherPacket(program).substr(0, 8), "/010005/");
}

TEST_F(WeatherBeaconTest, PressureIsTheLastFourCharactersOfTheTenthsOfMillibars) {
    // 9985 has just four digits and goes out whole, while 10132 loses its leading "1" and becomes
    // "0132".
    program.CurrentWeather.BarometerTenthsMb = 9985;
    EXPECT_NE(ComposeWeatherPacket(program).find("p012b9985h45g"), std::string::npos);
}

TEST_F(WeatherBeaconTest, MissingBarometerAndHumidityLeaveTheirFieldsOut) {
    // BarometerTenthsMb still holds 10132, yet no "b" field appears: the inches alone decide.
    program.CurrentWeather.Barometer = 0;
    program.CurrentWeather.Humidity = 0;
    EXPECT_NE(ComposeWeatherPacket(program).find("R000p012g008_VnQ7 "), std::string::npos);

    program.CurrentWeather.Barometer = 0.99f;  // below 1.0 counts as missing too
    program.CurrentWeather.Humidity = 0.4f;    // not exactly 0: present
    EXPECT_NE(ComposeWeatherPacket(program).find("R000p012h00g008"), std::string::npos);
}

TEST_F(WeatherBeaconTest, EdgeValuesInTheirPlaces) {
    CurrentWeatherData& wx = program.CurrentWeather;
    wx.GustDirectionDegrees = "360";
    wx.WindSpeed = 2.5f;
    wx.WindGust = 3.5f;
    wx.OutdoorTemp = -0.4f;
    wx.Humidity = 100;
    // 1000 is held at "999" in the hourly rain field as well. The empty beacon text still leaves
    // the blank before it, so the packet ends with one.
    program.RainAccumulation.RainThisHour = 1000;
    program.config.BeaconText = "";
    EXPECT_EQ(ComposeWeatherPacket(program),
              "/211530/3150.12N/10212.34W_360/002/T0R999p012b0132h100g004_VnQ7 ");
}

TEST_F(WeatherBeaconTest, HighLowModeStartsAtH_L_AndFollowsTheDayAtEveryBeacon) {
    // "H+L" is a switch, not text to send: the first packet replaces it with the day's extremes
    // and sets HighLowTextMode.
    program.config.BeaconText = "H+L";
    program.DailyExtremes.HighTemp = 85.3f;
    program.DailyExtremes.LowTemp = 60.1f;
    std::string packet = ComposeWeatherPacket(program);
    EXPECT_TRUE(packet.ends_with("_VnQ7 H: 85.3 L: 60.1")) << packet;
    EXPECT_EQ(program.HighLowTextMode, 1);
    EXPECT_EQ(program.config.BeaconText, "H: 85.3 L: 60.1");

    // The text no longer says "H+L", so this packet can only follow the new extremes because the
    // mode was remembered. A number above zero has a blank where -3.5 has its sign.
    program.DailyExtremes.HighTemp = 86;
    program.DailyExtremes.LowTemp = -3.5f;
    packet = ComposeWeatherPacket(program);
    EXPECT_TRUE(packet.ends_with("_VnQ7 H: 86 L:-3.5")) << packet;
}

TEST_F(WeatherBeaconTest, AnOrdinaryTextLeavesHighLowModeOff) {
    ComposeWeatherPacket(program);
    EXPECT_EQ(program.HighLowTextMode, 0);
    EXPECT_EQ(program.config.BeaconText, "Nice day");
}

// Alt+T: the bytes and their spacing in time, and nothing that arrives meanwhile is lost.
// (The pauses run in the transmit queue; here it is served until done.)
TEST_F(WeatherBeaconTest, TransmitsThroughConverseModeWithOneSecondPauses) {
    program.keyText = std::string("\0\x14", 2);
    // Set to a nonzero value so that the 0 at the end shows a reset by the command.
    program.BeaconCycleCount = 3;
    const double start = sim.Elapsed();
    // One text arrives in the first pause and one in the second, so input is tested during both
    // waits.
    tnc->SendAt(start + 0.5, "N0CALL>APRS:hello\r");
    tnc->SendAt(start + 1.5, "more");

    CommandTransmitBeacon(program);
    program.transmit.Finish(10);

    const double second = 18 * TickSeconds;
    const auto& log = tnc->ReceiveLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].second, "K\r");
    EXPECT_EQ(log[1].second,
              "/211530/3150.12N/10212.34W_090/005/T072R000p012b0132h45g008_VnQ7 Nice day\r");
    // "K" put the TNC into converse mode; Ctrl-C brings it back to command mode, and must come
    // after the packet.
    EXPECT_EQ(log[2].second, "\x03\r");
    EXPECT_DOUBLE_EQ(log[0].first, start);
    EXPECT_NEAR(log[1].first - log[0].first, second, 1e-9);
    EXPECT_NEAR(log[2].first - log[1].first, second, 1e-9);

    std::string arrived;
    // Drains the port byte by byte; both texts must be there, joined in the order they came.
    while (program.tncPort->Waiting() > 0)
        arrived += static_cast<char>(program.tncPort->ReadChar());
    EXPECT_EQ(arrived, "N0CALL>APRS:hello\rmore");
    EXPECT_EQ(program.BeaconCycleCount, 0);
    EXPECT_TRUE(program.keyText.empty());
}

}  // namespace
}  // namespace vtl::test
