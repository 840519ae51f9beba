// Sensors through rtl_433 as the station: the real rtl_433 binary decoding recorded codes as the
// station's command, its values on the panel, in a standard beacon that an independent decoder
// reads back, and in the log; lines no station sends, and what is kept across a restart.
#include <sys/socket.h>

#include <cstdio>
#include <regex>
#include <cstdlib>
#include <sstream>

#include "e2e/E2E.h"
#include "support/DecodeAprs.h"
#include "support/LoopbackSocket.h"

namespace vtl::e2e {
namespace {

// Recorded codes of real sensors, which rtl_433 decodes offline.
const std::string Codes = VENTROLO_BINARY_DIR "/sensor-codes.txt";
// rtl_433 -y decodes the codes once and ends; the loop keeps the sensors heard, as a radio would.
const std::string Rtl433Command =
    "while :; do rtl_433 -F json -M utc -y @" + Codes + "; sleep 20; done";

// A Fine Offset set: the WH65B outdoor unit and the WH25 indoor unit with the barometer.
const char* FineOffsetSensors =
    "outdoor  = Fineoffset-WH65B/80\n"
    "wind     = Fineoffset-WH65B/80\n"
    "rain     = Fineoffset-WH65B/80\n"
    "pressure = Fineoffset-WH25/80\n"
    "indoor   = Fineoffset-WH25/80\n";

ProgramOptions SensorOptions(const std::string& command) {
    std::vector<std::string> config = DefaultConfig();
    config.push_back("APRSFORMAT=STANDARD");
    return ProgramOptions().IdleStation().WithConfig(config).WithArguments(
        {"--station", "rtl433:" + command});
}

TEST_F(E2E, TheRealRtl433BinaryFeedsThePanelTheBeaconAndTheLog) {
    WriteStationFile("SENSORS.VTL", FineOffsetSensors);
    StartProgram(SensorOptions(Rtl433Command).WithFakeTime("@2027-01-02 10:03:30"));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 20.0)) << ScreenDump();
    // WH65B: 24.7 C = 76.5 F, 65 %, wind 0; WH25: 1001.7 hPa = 29.58 inHg.
    ASSERT_TRUE(WaitForScreen("76.5", 20.0)) << ScreenDump();
    const std::string panel = ScreenDump();
    EXPECT_NE(panel.find("29.58"), std::string::npos) << panel;
    EXPECT_NE(panel.find("65"), std::string::npos) << panel;
    EXPECT_EQ(Text(24, 36, 7), "       ") << panel;  // no WX DOWN while the sensors are heard
    EXPECT_EQ(StationFile("WX.ERR").find("WX "), std::string::npos) << StationFile("WX.ERR");

    Alt('t');
    ASSERT_TRUE(WaitFor([&] { return !Transmitted(TncLog()).empty(); }, 20.0)) << TncLog();
    const test::DecodedAprs decoded = test::DecodeAprs(Transmitted(TncLog()).front());
    ASSERT_TRUE(decoded.ok) << decoded.text;
    EXPECT_TRUE(decoded.problems.empty()) << decoded.text;
    EXPECT_NEAR(decoded.weather.at("temperature"), 76.5, 1.0) << decoded.text;
    EXPECT_NEAR(decoded.weather.at("humidity"), 65, 0.5) << decoded.text;
    EXPECT_NEAR(decoded.weather.at("wind"), 0, 0.5) << decoded.text;
    EXPECT_NEAR(decoded.weather.at("gust"), 0, 0.5) << decoded.text;
    EXPECT_NEAR(decoded.weather.at("rain since midnight"), 0, 0.005) << decoded.text;
    EXPECT_NEAR(decoded.weather.at("barometer"), 29.58, 0.02) << decoded.text;

    // The update at 10:05 writes its log record.
    const std::size_t before = StationFile("WX.LOG").size();
    SetClockPace(20);
    ASSERT_TRUE(WaitFor([&] { return StationFile("WX.LOG").size() > before; }, 30.0)) << ScreenDump();
    // Its header (at the start, once the sensors were heard) and the update hold their values:
    // outdoor 76 F, indoor 72.7 F (whole degrees), no rain, 29.58 inHg, 65 %.
    std::string csv;
    if (FILE* pipe = popen((VENTROLO_BINARY_DIR "/ventrolo-log " + StationDir() + "/WX.LOG").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) csv += buffer;
        pclose(pipe);
    }
    std::istringstream rows(csv);
    int records = 0;
    for (std::string row; std::getline(rows, row);) {
        if (row.starts_with("record")) continue;
        ++records;
        EXPECT_TRUE(std::regex_search(row, std::regex(",0,0,76,7[23],0,2958,65,"))) << csv;
    }
    EXPECT_EQ(records, 2) << csv;
    // The highs and lows are saved right after it.
    EXPECT_TRUE(WaitFor([&] {
        return StationFile("SENSORWX.VTL").find("TodayHighTemp 765 ") != std::string::npos;
    }, 10.0)) << StationFile("SENSORWX.VTL");
}

TEST_F(E2E, Rtl433SyslogDatagramsAreTheStationToo) {
    WriteStationFile("SENSORS.VTL", FineOffsetSensors);
    const std::string where = "127.0.0.1:" + std::to_string(test::FreeEphemeralPort(SOCK_DGRAM));
    StartProgram(ProgramOptions().IdleStation().WithArguments({"--station", "udp://" + where}));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 20.0)) << ScreenDump();
    ASSERT_EQ(std::system(("rtl_433 -F syslog:" + where + " -M utc -y @" + Codes +
                           " >/dev/null 2>&1").c_str()), 0);
    ASSERT_TRUE(WaitForScreen("29.58", 20.0)) << ScreenDump();
    EXPECT_NE(Row(14).find(" 76.5 "), std::string::npos) << ScreenDump();
}

// Ten megabytes without a line end, a nested object and NUL bytes, then one good line; no
// SENSORS.VTL, so the program chooses and writes it. Keys are answered all the while.
const char* HostileFeed =
    "head -c 10000000 /dev/zero | tr '\\0' x\n"
    "sleep 2\n"
    "printf '\\n{\"model\" : \"Fineoffset-WH65B\", \"id\" : 80, \"x\" : {\"temperature_C\" : 50.0}}\\n'\n"
    "printf '{\"model\" : \"Fineoffset-WH65B\", \"id\" : 80, \"temperature_C\" : 3\\0000.0}\\n'\n"
    "printf '{\"model\" : \"Fineoffset-WH65B\", \"id\" : 80, \"battery_ok\" : 1, "
    "\"temperature_C\" : 24.7, \"humidity\" : 65, \"wind_avg_m_s\" : 1.0, \"rain_mm\" : 0.254}\\n'\n"
    "exec sleep 600\n";

TEST_F(E2E, HostileLinesAreNotTakenKeysAreAnsweredAndARestartKeepsTheDay) {
    WriteStationFile("feed.sh", HostileFeed);
    StartProgram(SensorOptions("sh " + StationDir() + "/feed.sh"));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 20.0)) << ScreenDump();
    Alt('t');  // while the long line comes
    ASSERT_TRUE(WaitFor([&] { return !Transmitted(TncLog()).empty(); }, 20.0)) << TncLog();
    ASSERT_TRUE(WaitForScreen("76.5", 20.0)) << ScreenDump();
    const std::string panel = ScreenDump();
    EXPECT_EQ(panel.find("122.0"), std::string::npos) << panel;  // the nested 50 C
    EXPECT_EQ(panel.find("86.0"), std::string::npos) << panel;   // 30 C behind the NUL
    EXPECT_NE(panel.find("chosen for outdoor"), std::string::npos) << panel;
    ASSERT_TRUE(WaitFor([&] { return !StationFile("SENSORS.VTL").empty(); }, 10.0));
    EXPECT_NE(StationFile("SENSORS.VTL").find("# outdoor = Fineoffset-WH65B/80\n"), std::string::npos)
        << StationFile("SENSORS.VTL");
    EXPECT_NE(StationFile("SENSORS.VTL").find("# pressure = (none heard)\n"), std::string::npos);
    Alt('q');
    Keys("y");
    ASSERT_EQ(ExitStatus(), 0) << ScreenDump();

    // Started again with rtl_433 that hears only the indoor unit and ends: the day's high is
    // still the one heard before, and the station is down while rtl_433 is not running.
    StartProgram(SensorOptions(
        "printf '{\"model\" : \"Fineoffset-WH25\", \"id\" : 80, \"temperature_C\" : 22.6, "
        "\"humidity\" : 40, \"pressure_hPa\" : 1001.7}\\n'; exit 1"));
    EXPECT_TRUE(WaitForScreen([](const std::vector<std::string>& rows) {
        return rows[22].find("77") != std::string::npos && rows[23].find("WX DOWN") != std::string::npos;
    }, "the kept high and WX DOWN", 20.0)) << ScreenDump();
    EXPECT_NE(StationFile("WX.ERR").find("rtl_433 ended (status 1)"), std::string::npos)
        << StationFile("WX.ERR");
    EXPECT_NE(StationFile("WX.ERR").find("WX DOWN sensors not heard"), std::string::npos)
        << StationFile("WX.ERR");
}

}  // namespace
}  // namespace vtl::e2e
