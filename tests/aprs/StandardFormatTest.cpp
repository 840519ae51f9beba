// The standard APRS formats this station sends with APRSFORMAT=STANDARD, each packet checked
// with an independent decoder (Direwolf's decode_aprs): the weather beacon at its edge values,
// acknowledgements, messages and bulletins. The classic beacon is decoded too, to keep the
// difference visible.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "aprs/Messages.h"
#include "aprs/StandardWeather.h"
#include "aprs/TncLineValue.h"
#include "aprs/WeatherBeacon.h"
#include "support/DecodeAprs.h"
#include "tests/aprs/AprsFixture.h"
#include "ui/ComposeMessage.h"

namespace vtl::test {
namespace {

// Direwolf reads the speed of "ddd/sss" as knots, after the old wording of the protocol; the
// other decoders and practice read mph, which is what is sent.
constexpr double DirewolfSpeedFactor = 1.15078;
// A fixed instant keeps the expected beacon text independent of the fixture's clock. In the packet
// it becomes "212030z": day 21, 20:30 UTC, the seconds dropped.
constexpr std::time_t March21At2030Utc = 953670600;  // 2000-03-21 20:30:00 UTC

// The number fields round rather than truncate: -4.6 gives "-05", while the half in 2.5 goes to
// the even "002". Results are then held to three characters. Plain numbers stay within 0 to 999,
// so -12 becomes "000". Temperatures keep their sign, which takes one of the three places, so -150
// stops at "-99".
TEST(StandardWeatherFields, FixedWidthsAndRanges) {
    const struct {
        float value;
        const char *three, *temperature;
    } numbers[] = {{0, "000", "000"},        {5, "005", "005"},       {72.4f, "072", "072"},
                   {2.5f, "002", "002"},     {-0.4f, "000", "000"},   {-4.6f, "000", "-05"},
                   {-12, "000", "-12"},      {-150, "000", "-99"},    {999, "999", "999"},
                   {1234, "999", "999"}};
    for (const auto& n : numbers) {
        EXPECT_EQ(StandardThreeDigits(n.value), n.three) << n.value;
        EXPECT_EQ(StandardTemperature(n.value), n.temperature) << n.value;
    }
    // Two digits cannot hold 100, so "00" stands for it: 99.6 rounds up to it and 104 is cut back
    // to it. A reading of 0.4 must therefore not round down to "00", which would be read as
    // saturated air, and goes out as "01".
    const struct {
        float percent;
        const char* text;
    } humidity[] = {{46, "46"}, {5, "05"}, {100, "00"}, {99.6f, "00"}, {0.4f, "01"}, {104, "00"}};
    for (const auto& h : humidity) EXPECT_EQ(StandardHumidity(h.percent), h.text) << h.percent;
    // The value is already in tenths of a millibar and is only padded to five digits: 9985, which
    // is 998.5 mb, needs the leading zero.
    EXPECT_EQ(StandardPressure(10132), "10132");
    EXPECT_EQ(StandardPressure(9985), "09985");
}

// Sets up one known weather state and station, so that a test changes only the values it is about.
// Packets are checked twice: as exact text, and through Decoded() as another program reads them.
class StandardFormatTest : public AprsFixture {
protected:
    StandardFormatTest() {
        program.config.AprsFormat = "STANDARD";
        program.config.Latitude = "4512.34N";
        program.config.Longitude = "09345.67W";
        // The call is padded with spaces to nine characters, the width of the addressee field that
        // incoming messages are compared with.
        program.config.MyCall = "N0CALL   ";
        program.config.BeaconText = "Q7 TEST";
        CurrentWeatherData& wx = program.CurrentWeather;
        wx.WindDirectionDegrees = "360";
        wx.GustDirectionDegrees = "203";  // "ddd/sss" is the sustained wind's, not this
        wx.WindSpeed = 10;
        wx.WindGust = 15;
        wx.OutdoorTemp = 72;
        // Rain is held in hundredths of an inch: 12 is sent as "P012" and decoded as 0.12.
        wx.RainToday = 12;
        wx.Barometer = 29.92f;
        // The beacon's pressure field follows this value, not the inches above: the "far below"
        // case leaves Barometer at 29.92, sets 9985 here and decodes as 29.49.
        wx.BarometerTenthsMb = 10132;
        wx.Humidity = 46;
        program.RainAccumulation.RainThisHour = 0;
        program.screen.SetTextWindow();
    }
    static DecodedAprs Decoded(const std::string& info) {
        // The decoder needs a whole monitor line, so a sender and destination are put before the
        // information field. A decoder that did not run is reported here as a failure of its own,
        // with the reason, before the field checks fail as well.
        DecodedAprs decoded = DecodeAprs("N0CALL>APRS:" + info);
        EXPECT_TRUE(decoded.ok) << "decode_aprs did not run (scripts/ensure-packages.sh "
                                   "installs the direwolf package):\n"
                                << decoded.text;
        return decoded;
    }
    // The converse lines of one transmission, the packet in the middle.
    std::string LastPacket() {
        std::vector<std::string> lines = SentLines();
        // The packet is the last line but one, since one more line follows it in a transmission.
        // With fewer than two lines the result is empty, which also keeps the unsigned subtraction
        // from wrapping.
        return lines.size() >= 2 ? lines[lines.size() - 2] : "";
    }
};

TEST_F(StandardFormatTest, BeaconFieldByField) {
    EXPECT_EQ(FormatStandardWeather(program, March21At2030Utc),
              "@212030z4512.34N/09345.67W_360/010g015t072r000P012h46b10132VnQ7 Q7 TEST");
    // Without beacon text the separating space goes too, and the packet ends right after "VnQ7".
    program.config.BeaconText = "";
    EXPECT_EQ(FormatStandardWeather(program, March21At2030Utc),
              "@212030z4512.34N/09345.67W_360/010g015t072r000P012h46b10132VnQ7");
    // The beacon the program sends takes the UTC of its own clock.
    std::time_t now = program.clock.UtcNow();
    EXPECT_EQ(ComposeWeatherPacket(program), FormatStandardWeather(program, now));
    // The stamp is built again here from the clock alone, because the comparison above would also
    // hold if both functions used the same wrong time.
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "@%02d%02d%02dz", utc.tm_mday, utc.tm_hour, utc.tm_min);
    EXPECT_TRUE(ComposeWeatherPacket(program).starts_with(stamp));
}

TEST_F(StandardFormatTest, HighLowTextGoesInTheComment) {
    // "H+L" is not sent as it stands: the day's high and low take its place, each with one
    // decimal.
    program.config.BeaconText = "H+L";
    program.DailyExtremes.HighTemp = 85.3f;
    program.DailyExtremes.LowTemp = 60.1f;
    EXPECT_TRUE(FormatStandardWeather(program, March21At2030Utc).ends_with("VnQ7 H: 85.3 L: 60.1"));
    EXPECT_EQ(program.HighLowTextMode, 1);
}

// Every field as the decoder reads it equals the value sent.
TEST_F(StandardFormatTest, DecoderReadsEveryBeaconField) {
    // The floats are put into the program and the doubles are what the decoder must report. NAN
    // means the decoder must find no such field at all.
    struct Case {
        const char* name;
        float temp, humidity, barometer, tenthsMb, rainHour, rainToday;
        double expectTemp, expectHumidity, expectInches, expectRainHour, expectRainToday;
    };
    const Case cases[] = {
        {"ordinary", 72, 46, 29.92f, 10132, 0, 12, 72, 46, 29.92, 0, 0.12},
        {"below zero", -4.6f, 46, 29.92f, 10132, 3, 12, -5, 46, 29.92, 0.03, 0.12},
        {"far below", -23, 46, 29.92f, 9985, 3, 12, -23, 46, 29.49, 0.03, 0.12},
        {"saturated", 50, 100, 29.92f, 10132, 0, 0, 50, 100, 29.92, 0, 0},
        {"no barometer", 50, 46, 0, 0, 0, 0, 50, 46, NAN, 0, 0},
        {"no humidity", 50, 0, 29.92f, 10132, 0, 0, 50, NAN, 29.92, 0, 0},
        // Ten inches and more: the highest the field holds, not "000".
        {"heavy rain", 50, 46, 29.92f, 10132, 1500, 1234, 50, 46, 29.92, 9.99, 9.99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentWeatherData& wx = program.CurrentWeather;
        wx.OutdoorTemp = c.temp;
        wx.Humidity = c.humidity;
        wx.Barometer = c.barometer;
        wx.BarometerTenthsMb = c.tenthsMb;
        program.RainAccumulation.RainThisHour = c.rainHour;
        wx.RainToday = c.rainToday;
        const std::string info = FormatStandardWeather(program, March21At2030Utc);
        DecodedAprs decoded = Decoded(info);
        EXPECT_TRUE(decoded.problems.empty()) << info << "\n" << decoded.text;
        EXPECT_NE(decoded.text.find("Weather Report"), std::string::npos) << decoded.text;
        EXPECT_NE(decoded.text.find("N 45 12.3400, W 093 45.6700"), std::string::npos);
        auto& w = decoded.weather;
        // Only the sustained wind needs the factor: 10 is read as 11.5078, and the tolerance
        // allows for a decoder that prints one decimal. The gust has its own field and is compared
        // as sent.
        EXPECT_NEAR(w["wind"], 10 * DirewolfSpeedFactor, 0.06) << info;
        EXPECT_EQ(w["direction"], 360) << info;
        EXPECT_EQ(w["gust"], 15) << info;
        EXPECT_EQ(w["temperature"], c.expectTemp) << info;
        EXPECT_NEAR(w["rain in last hour"], c.expectRainHour, 0.001) << info;
        EXPECT_NEAR(w["rain since midnight"], c.expectRainToday, 0.001) << info;
        if (std::isnan(c.expectHumidity))
            EXPECT_FALSE(w.contains("humidity")) << info;
        else
            EXPECT_EQ(w["humidity"], c.expectHumidity) << info;
        if (std::isnan(c.expectInches))
            EXPECT_FALSE(w.contains("barometer")) << info;
        else
            EXPECT_NEAR(w["barometer"], c.expectInches, 0.006) << info;
        // The comment is what the decoder has left after the weather fields, so an exact match
        // shows that no field spilled into it.
        EXPECT_EQ(decoded.comment, "VnQ7 Q7 TEST") << info;
    }
}

// The same weather in the classic form: the decoder finds the position and the wind, and
// nothing else. Its direction field stays the gust's.
TEST_F(StandardFormatTest, ClassicBeaconDecodesAsPositionAndWindOnly) {
    program.config.AprsFormat = "";
    const std::string info = ComposeWeatherPacket(program);
    // The classic stamp carries the fixture's own 15:30 on day 21, not UTC, and the temperature
    // has a capital "T".
    ASSERT_TRUE(info.starts_with("/211530/4512.34N/09345.67W_203/010/T072")) << info;
    DecodedAprs decoded = Decoded(info);
    EXPECT_NE(decoded.text.find("N 45 12.3400, W 093 45.6700"), std::string::npos);
    EXPECT_EQ(decoded.weather["direction"], 203);
    EXPECT_FALSE(decoded.weather.contains("gust"));
    EXPECT_FALSE(decoded.weather.contains("temperature"));
    EXPECT_FALSE(decoded.weather.contains("humidity"));
    EXPECT_FALSE(decoded.problems.empty()) << decoded.text;
}

TEST_F(StandardFormatTest, AcknowledgementsDecodeWithTheirWholeId) {
    // The ids run from one to five characters and include the reply-ack form "1Ff8"; each must
    // come back uncut. The addressee is the sender from the header, padded to nine: "W1AAA-7" and
    // two spaces.
    for (const char* id : {"1", "12", "ABC", "1Ff8", "ABCDE"}) {
        ReceiveMessage(program,
                       ParseTncLine("W1AAA-7>APDW16,WIDE1-1::N0CALL   :Hello{" + std::string(id) + "\r"));
        const std::string ack = LastPacket();
        EXPECT_EQ(ack, ":W1AAA-7  :ack" + std::string(id));
        DecodedAprs decoded = Decoded(ack);
        EXPECT_NE(decoded.text.find("ACK message " + std::string(id) + " for \"W1AAA-7\""),
                  std::string::npos)
            << decoded.text;
        EXPECT_TRUE(decoded.problems.empty()) << decoded.text;
    }
}

TEST_F(StandardFormatTest, ComposedMessageAndBulletinDecode) {
    // Keys are queued one at a time before ComposeMessage() runs, so each list must answer its
    // prompts completely and in order.
    auto type = [this](std::initializer_list<std::string> keys) {
        for (const auto& key : keys)
            for (char c : key) sim.TypeKeys(std::string(1, c));
    };
    type({"m", "w1aaa\r", "\r", "see you at the net\r", "y"});
    ComposeMessage(program);
    std::string packet = LastPacket();
    // Lower-case typing is sent in capitals, and the first message gets the id 1 after "{".
    EXPECT_EQ(packet, ":W1AAA    :SEE YOU AT THE NET{1");
    DecodedAprs decoded = Decoded(packet);
    EXPECT_NE(decoded.text.find("APRS Message 1 for \"W1AAA\""), std::string::npos)
        << decoded.text;
    EXPECT_NE(decoded.text.find("\nSEE YOU AT THE NET"), std::string::npos) << decoded.text;

    type({"b", "3", "net tonight at 8\r", "y"});
    ComposeMessage(program);
    packet = LastPacket();
    EXPECT_EQ(packet, ":BLN3     :NET TONIGHT AT 8");  // a bulletin carries no id
    decoded = Decoded(packet);
    EXPECT_NE(decoded.text.find("for \"BLN3\""), std::string::npos) << decoded.text;
    EXPECT_NE(decoded.text.find("\nNET TONIGHT AT 8\n"), std::string::npos) << decoded.text;
    EXPECT_TRUE(decoded.problems.empty()) << decoded.text;
}

}  // namespace
}  // namespace vtl::test
