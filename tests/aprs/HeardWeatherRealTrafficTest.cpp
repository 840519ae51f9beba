// Real packets from the air and from other projects' test sets, offered to the weather parser
// the way the TNC line handler offers them (after the packet monitor has counted them). None
// may fault, every weather report must be taken with the values in its packet, and nothing
// else may be taken.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "aprs/AprsFixture.h"
#include "aprs/HeardWeather.h"
#include "aprs/PacketMonitor.h"
#include "aprs/TncLineValue.h"
#include "aprs/WxReport.h"
#include "support/RealPackets.h"
#include "util/Error.h"
#include "util/Numbers.h"

namespace vtl::test {
namespace {

constexpr double None = NAN;  // the packet marks the value missing or has no such field

std::vector<std::string> Lines(const std::string& name) { return RealPacketFile(name); }

std::map<int, std::string> Kinds() {
    std::map<int, std::string> kinds;
    for (const std::string& row : Lines("aprs-real-kinds.tsv")) {
        std::istringstream fields(row);
        int number;
        std::string kind;
        fields >> number >> kind;
        kinds[number] = kind;
    }
    return kinds;
}

class HeardWeatherRealTrafficTest : public AprsFixture {
protected:
    void Offer(const std::string& packet) {
        const TncLineValue line = ParseTncLine(packet + "\r");
        MonitorLine(program, line);
        ParseWeatherReport(program, line);
    }
};

TEST_F(HeardWeatherRealTrafficTest, EveryWeatherReportAndNothingElseIsTaken) {
    const std::vector<std::string> packets = Lines("aprs-real.txt");
    VTL_NEED_REAL_PACKETS(packets);
    std::map<int, std::string> kinds = Kinds();
    ASSERT_EQ(packets.size(), 223u);
    ASSERT_EQ(kinds.size(), 223u);

    std::set<int> weather, taken;
    program.BeaconLogOn = -1;
    for (int n = 1; n <= static_cast<int>(packets.size()); ++n) {
        if (kinds[n].starts_with("wx-")) weather.insert(n);
        program.HeardWeather = HeardWeatherData{};
        program.WeatherAreaCursor = {};
        try {
            Offer(packets[n - 1]);
        } catch (const VentroloError& e) {
            ADD_FAILURE() << "line " << n << " raised " << e.Code() << ": " << e.Detail();
            continue;
        }
        if (program.HeardWeather.HeardWxLineCount > 0) taken.insert(n);
    }
    // Before, 3 of the 22 were taken (41, 171 and 212); the destination call decided. Lines
    // 88-90 come from "A", which is no call: no line with a one-letter sender is taken.
    EXPECT_EQ(weather.size(), 22u);
    for (int n : {88, 89, 90}) weather.erase(n);
    EXPECT_EQ(taken, weather);
    EXPECT_TRUE(dir.Exists("BEACON.LOG"));
}

double Value(const std::string& text) {
    return text.empty() || IsMissingValue(text) ? None : ParseNumber(text);
}

void ExpectValue(double actual, double expected, const char* what, int line) {
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << " of line " << line << ": " << actual;
    else
        EXPECT_NEAR(actual, expected, 0.05) << what << " of line " << line;
}

// The values of each weather line of the corpus, read off the packet: wind and gust in mph,
// temperature in degrees F, rain since midnight (else the last 24 hours) in hundredths of an
// inch, pressure in millibars, humidity in percent.
TEST_F(HeardWeatherRealTrafficTest, EachReportGivesTheValuesOfItsPacket) {
    const std::vector<std::string> packets = Lines("aprs-real.txt");
    VTL_NEED_REAL_PACKETS(packets);
    const struct {
        int line;
        double wind, gust, temp, rainHour, rain, millibars, humidity;
    } cases[] = {
        {20, 0, 1, 54, 0, 10, 1007.3, 65},  // compressed, wind in the course/speed bytes
        {21, 0, None, 54, 0, 10, 1007.3, 65},
        {32, 2, 4, 39, 1, 2, 1012.5, 100},  // "P" before "p"; "h00" is 100 %
        {33, 1, 5, 38, 0, 0, 1009.3, 91},
        {34, 1, 1, 33, 0, 20, 986.0, 98},   // "b09860": 986 millibars
        {35, None, 1, 33, 0, 20, 986.0, 98},
        {36, None, None, None, 8, 11, None, None},
        {37, None, None, 33, 0, 20, 986.0, 98},
        {38, 1, 2, 33, 10, 80, 986.0, 98},  // positionless
        {39, 1, 5, 65.3, None, 16, 1025.9, 100},  // "$ULTW"
        {40, None, 0, -2.2, None, None, 1060.7, 100},  // a short one
        {41, 33, 0, 31.7, 0, 288, 1035.3, None},  // "!!": the one-minute wind, today's rain
        {88, 4, 5, 77, 10, 30, 990.0, 50},
        {89, 112, None, None, None, None, None, None},
        {90, 112, None, None, None, None, None, None},
        {105, 4, 5, 77, 0, 0, 990.0, 50},
        {106, 0, 0, 50, 0, 1, 1013.8, 100},  // only "p"
        {125, 3, 7, 32.2, None, 11, 1007.2, 76.2},
        {170, 0, 0, 27.3, None, 3, 1022.8, 86.2},
        {171, 0, 0, 27, 0, 0, 1023.4, 89},
        {197, 2, 5, 45, 0, 20, 1014.8, 97},  // compressed with "ddd/sss" after it
        {212, 5, 14, 44, 0, 0, 1007.5, 60},
    };
    for (const auto& c : cases) {
        const TncLineValue line = ParseTncLine(packets[c.line - 1]);
        ASSERT_EQ(line.kind, TncLineKind::MonitoredPacket) << c.line;
        std::optional<WxReport> report = ReadWxReport(line.packet.information, "011200");
        ASSERT_TRUE(report) << c.line;
        ExpectValue(Value(report->Wind), c.wind, "wind", c.line);
        ExpectValue(Value(report->Gust), c.gust, "gust", c.line);
        ExpectValue(Value(report->Temp), c.temp, "temperature", c.line);
        ExpectValue(report->RainHour.empty() ? 0 : Value(report->RainHour), c.rainHour,
                    "rain of the hour", c.line);
        ExpectValue(Value(report->Rain), c.rain, "rain", c.line);
        ExpectValue(report->PressureInHg == 0 ? None : report->PressureInHg * 33.8639,
                    c.millibars, "pressure", c.line);
        ExpectValue(Value(report->Humidity), c.humidity, "humidity", c.line);
    }
}

}  // namespace
}  // namespace vtl::test
