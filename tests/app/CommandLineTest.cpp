#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "platform/SimPlatform.h"
#include "program/Program.h"
#include "program/Schedule.h"
#include "station/SensorStationLink.h"

namespace vtl {
namespace {

// The rows below fill these members by position, so a new member needs a value in every row.
struct OptionCase {
    std::vector<std::string> args;
    int receiveOnly, queryOff, unconnected, clock, beaconOn, interval, quick;
    std::string drive;
};

class DosOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(DosOptions, SetTheStartUpItems) {
    const OptionCase& c = GetParam();
    SimPlatform sim;
    Program program(sim);
    CommandLine line = ParseCommandLine(c.args);
    // Stops the case here, since options from a rejected line would make the checks below
    // meaningless.
    ASSERT_TRUE(line.error.empty()) << line.error;
    ApplyDosOptions(program, line.dosOptions);
    EXPECT_EQ(program.ReceiveOnlyMode, c.receiveOnly);
    EXPECT_EQ(program.WxQueryAnswerOff, c.queryOff);
    EXPECT_EQ(program.UnconnectedCommands, c.unconnected);
    EXPECT_EQ(program.ClockEnabled, c.clock);
    EXPECT_EQ(program.BeaconOn, c.beaconOn);
    EXPECT_EQ(program.BeaconInterval, c.interval);
    EXPECT_EQ(program.QuickStart, c.quick);
    EXPECT_EQ(program.CopyDrive, c.drive);
}

// The first row gives the defaults that the others depart from. /rcv also turns query answers off,
// and /AB without a usable digit (none, 0 or a letter) falls back to an interval of 6.
INSTANTIATE_TEST_SUITE_P(
    Table, DosOptions,
    ::testing::Values(
        OptionCase{{}, 0, 0, 0, 1, 0, 0, 0, "A:"},
        OptionCase{{"/rcv"}, 1, 1, 0, 1, 0, 0, 0, "A:"},
        OptionCase{{"/NOWX"}, 0, 1, 0, 1, 0, 0, 0, "A:"},
        OptionCase{{"/AB"}, 0, 0, 0, 1, -1, 6, 0, "A:"},
        OptionCase{{"/AB0"}, 0, 0, 0, 1, -1, 6, 0, "A:"},
        OptionCase{{"/ABx"}, 0, 0, 0, 1, -1, 6, 0, "A:"},
        OptionCase{{"/AB3"}, 0, 0, 0, 1, -1, 3, 0, "A:"},
        OptionCase{{"/ab9"}, 0, 0, 0, 1, -1, 9, 0, "A:"},
        // Options may run together, in any order.
        OptionCase{{"/NC/B:/NOCLOCK/Q"}, 0, 0, 1, 0, 0, 0, 1, "B:"},
        // Option-like text inside the values of our own options switches nothing.
        OptionCase{{"--dir", "/tmp/RCV/AB3", "--com1", "/dev/Q"}, 0, 0, 0, 1, 0, 0, 0, "A:"}));

TEST(CommandLine, OwnOptionsAndErrors) {
    CommandLine line = ParseCommandLine(
        {"--dir", "d", "--com1", "/dev/a", "--com2", "/dev/b", "--drive-a", "fa", "--drive-b", "fb"});
    EXPECT_EQ(line.stationDir, "d");
    EXPECT_EQ(line.com1Device, "/dev/a");
    EXPECT_EQ(line.com2Device, "/dev/b");
    EXPECT_EQ(line.driveA, "fa");
    EXPECT_EQ(line.driveB, "fb");
    // An unknown option and an option without its value must both leave an error text.
    EXPECT_FALSE(ParseCommandLine({"--bogus"}).error.empty());
    EXPECT_FALSE(ParseCommandLine({"--dir"}).error.empty());
    EXPECT_TRUE(ParseCommandLine({"--help"}).help);
}

TEST(CommandLine, StationSources) {
    struct Case {
        const char* text;
        bool valid, udp;
        const char* commandOrHost;
        int port;
    };
    const Case cases[] = {
        {"rtl433", true, false, "rtl_433 -F json -M utc", 0},
        {"rtl433:rtl_433 -F json -M utc -f 868.3M", true, false, "rtl_433 -F json -M utc -f 868.3M", 0},
        {"udp://127.0.0.1:1433", true, true, "127.0.0.1", 1433},
        {"udp://[::1]:1433", true, true, "::1", 1433},
        {"rtl433:", false, false, "", 0},
        {"udp://127.0.0.1", false, false, "", 0},
        {"udp://127.0.0.1:70000", false, false, "", 0},
        {"udp://:1433", false, false, "", 0},
        {"serial", false, false, "", 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto choice = ParseStationChoice(c.text, error);
        EXPECT_EQ(choice.has_value(), c.valid) << c.text;
        EXPECT_EQ(ParseCommandLine({"--station", c.text}).error.empty(), c.valid) << c.text;
        if (!choice) {
            EXPECT_NE(error.find(c.text), std::string::npos);
            continue;
        }
        EXPECT_EQ(choice->udp, c.udp) << c.text;
        EXPECT_EQ(c.udp ? choice->host : choice->command, c.commandOrHost) << c.text;
        EXPECT_EQ(choice->port, c.port) << c.text;
    }
    EXPECT_EQ(ParseCommandLine({"--station", "rtl433"}).station, "rtl433");
}

// A mistyped option would otherwise start the station without it (no beacon, no /RCV).
TEST(CommandLine, UnknownSlashOptionsAreNamed) {
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {{{"/RVC"}, "/RVC"},           {{"/NC", "/nowx2"}, "/nowx2"},
                 {{"/NC/XY/Q"}, "/XY"},        {{"/AB12"}, "/AB12"},
                 {{"RCV"}, "RCV"},             {{"/"}, "/"},
                 {{"/NC//Q"}, "/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        EXPECT_EQ(ParseCommandLine(c.args).error,
                  std::string("unknown option ") + c.named + " (see --help)");
    }
}

// The delay is 300 seconds less the time since the last mark: 7:10 is 130 seconds past 7:05's
// predecessor mark at 5:00, leaving 170. Exactly on a mark the answer is a full 300, not 0.
TEST(Schedule, AlignmentToFiveMinuteMarks) {
    struct {
        int minute, second, delay;
    } cases[] = {{4, 30, 30}, {5, 0, 300}, {9, 59, 1}, {0, 0, 300}, {14, 59, 1}, {7, 10, 170}};
    for (const auto& c : cases)
        EXPECT_EQ(AlignmentDelay(c.minute, c.second), c.delay) << c.minute << ":" << c.second;
}

}  // namespace
}  // namespace vtl
