// Real packets from the air and from other projects' test sets, offered to the weather parser
// the way the TNC line handler offers them: through the packet monitor (":*", ":!!"), then when
// the line holds "APRS", then when it holds "WX", each time with "_" 27 places after the first
// ":". None may fault, and only weather kinds the program's formats cover may be taken.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "aprs/AprsFixture.h"
#include "aprs/HeardWeather.h"
#include "aprs/PacketMonitor.h"
#include "util/Error.h"
#include "util/Text.h"

#include "support/RealPackets.h"

namespace vtl::test {
namespace {

std::vector<std::string> Lines(const std::string& name) { return RealPacketFile(name); }

bool WeatherMark(const std::string& line) {
    return TextSlice(line, TextFind(line, ":") + 27, 1) == "_";
}

class HeardWeatherRealTrafficTest : public AprsFixture {
protected:
    // What the line handler does with a line, the weather steps only.
    void Offer(const std::string& packet) {
        program.TncLine = packet + "\r";
        MonitorLine(program);
        if (TextFind(program.TncLine, "APRS") > 0 && WeatherMark(program.TncLine))
            ParseWeatherReport(program);
        if (TextFind(program.TncLine, "WX") > 0 && WeatherMark(program.TncLine))
            ParseWeatherReport(program);
    }
};

TEST_F(HeardWeatherRealTrafficTest, OnlyCoveredWeatherIsTaken) {
    const std::vector<std::string> packets = Lines("aprs-real.txt");
    VTL_NEED_REAL_PACKETS(packets);
    std::map<int, std::string> kinds;
    for (const std::string& row : Lines("aprs-real-kinds.tsv")) {
        std::istringstream fields(row);
        int number;
        std::string kind;
        fields >> number >> kind;
        kinds[number] = kind;
    }
    ASSERT_EQ(packets.size(), 223u);
    ASSERT_EQ(kinds.size(), 223u);

    const std::set<std::string> covered = {"wx-complete", "wx-raw-ultw"};
    std::set<int> taken;
    program.BeaconLogOn = -1;
    for (int n = 1; n <= static_cast<int>(packets.size()); ++n) {
        program.HeardWeather = HeardWeatherData{};
        program.WeatherAreaCursor = {};
        try {
            Offer(packets[n - 1]);
        } catch (const VentroloError& e) {
            ADD_FAILURE() << "line " << n << " raised " << e.Code() << ": " << e.Detail();
            continue;
        }
        const HeardWeatherData& heard = program.HeardWeather;
        EXPECT_LE(heard.HeardWxLineCount, 1) << "line " << n << " taken twice";
        if (heard.HeardWxExtremesCount == 0) continue;
        taken.insert(n);
        EXPECT_TRUE(covered.contains(kinds[n])) << "line " << n << " (" << kinds[n] << ") taken";
    }
    // Two timestamped position reports on lines holding "APRS" or "WX", and the one ":!!"
    // record. The other 14 weather packets are left: lines without either word, reports
    // without the timestamp that puts "_" in its place, and "$ULTW" records, which only a line
    // that also holds ":*" or ":!!" would bring to the parser.
    EXPECT_EQ(taken, (std::set<int>{41, 171, 212}));
    EXPECT_TRUE(dir.Exists("BEACON.LOG"));
}

}  // namespace
}  // namespace vtl::test
