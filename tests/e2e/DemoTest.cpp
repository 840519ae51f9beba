// Demo mode: both simulators started by the program itself, a lively screen, and no simulator
// left behind however the program ends.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

#include "e2e/E2E.h"

namespace vtl::e2e {
namespace {

// The panel holds values and the monitor window shows what the TNC heard. (A long first
// packet may show only its tail there: its head scrolls away as it wraps on row 1.)
bool Alive(const std::vector<std::string>& screen) {
    static const std::regex barometer(R"(\d\d\.\d\d)");
    bool monitorText = false;
    for (int row = 0; row < 12; ++row)
        monitorText = monitorText || screen[row].find_first_not_of(' ') != std::string::npos;
    return monitorText && screen[24].find("Press ALT+q to quit") != std::string::npos &&
           std::regex_match(Columns(screen[13], 37, 5), barometer);
}

std::vector<pid_t> Simulators(pid_t program) {
    std::vector<pid_t> simulators;
    for (pid_t child : ChildrenOf(program)) {
        std::string command = ReadFile("/proc/" + std::to_string(child) + "/cmdline");
        if (command.find("-sim") != std::string::npos) simulators.push_back(child);
    }
    return simulators;
}

class Demo : public E2E {
protected:
    void StartDemo() {
        StartProgram(ProgramOptions().WithoutPorts().WithoutConfig().WithArguments(
            {"--demo", "--dir", StationDir()}));
    }
};

// The ten seconds are a promise to a machine with a core to spare: on one busier than that (a
// parallel build beside the suite) the case still wants the screen alive, a little later.
TEST_F(Demo, LooksAliveWithinTenSecondsAndQuitsCleanly) {
    const auto started = std::chrono::steady_clock::now();
    StartDemo();
    ASSERT_TRUE(WaitForScreen(Alive, "the filled panel and monitored text", 30.0));
    const auto took = std::chrono::steady_clock::now() - started;
    double load = 0;
    if (getloadavg(&load, 1) == 1 && load < std::thread::hardware_concurrency()) {
        EXPECT_LT(took, std::chrono::seconds(10)) << "load " << load;
    }
    std::vector<pid_t> simulators = Simulators(ProgramPid());
    EXPECT_EQ(simulators.size(), 2u);
    EXPECT_NE(StationFile("Q7WX.CFG").find("\"TNC=COM1\"\r\n"), std::string::npos);
    EXPECT_NE(StationFile("Q7WX.CFG").find("\"N0CALL\"\r\n"), std::string::npos);

    Alt('q');
    ASSERT_TRUE(WaitForScreen("Press Y to Confirm"));
    Keys("y");
    ASSERT_EQ(ExitStatus(), 0) << ScreenDump();
    for (pid_t simulator : simulators) EXPECT_FALSE(ProcessRunning(simulator)) << simulator;
}

TEST_F(Demo, KilledProgramTakesTheSimulatorsWithIt) {
    StartDemo();
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 10.0));
    std::vector<pid_t> simulators = Simulators(ProgramPid());
    ASSERT_EQ(simulators.size(), 2u);
    kill(ProgramPid(), SIGKILL);
    for (pid_t simulator : simulators)
        EXPECT_TRUE(WaitFor([&] { return !ProcessRunning(simulator); }, 5.0)) << simulator;
}

TEST_F(Demo, KeepsAnExistingConfigurationAndItsPorts) {
    std::vector<std::string> config = DefaultConfig();
    config[0] = "TNC=COM2";
    config[9] = "N0TEST";
    WriteStationFile("Q7WX.CFG", ConfigFileText(config));
    StartProgram(ProgramOptions().WithoutPorts().WithoutConfig().WithArguments(
        {"--demo", "--dir", StationDir()}));
    ASSERT_TRUE(WaitForScreen(Alive, "the filled panel and monitored text", 10.0));
    EXPECT_EQ(StationFile("Q7WX.CFG"), ConfigFileText(config));
    // The TNC addresses the script's messages to the station's own call sign.
    std::string commands;
    for (pid_t simulator : Simulators(ProgramPid()))
        commands += ReadFile("/proc/" + std::to_string(simulator) + "/cmdline") + "\n";
    EXPECT_NE(commands.find(std::string("--mycall\0N0TEST", 15)), std::string::npos) << commands;
}

TEST_F(Demo, WithoutADirectoryUsesOneUnderTheDataHome) {
    const std::string dataHome = RigDir() + "/data";
    StartProgram(ProgramOptions().WithoutPorts().WithoutConfig().WithArguments({"--demo"})
                     .WithEnvironment("XDG_DATA_HOME", dataHome));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 10.0));
    EXPECT_TRUE(std::filesystem::exists(dataHome + "/ventrolo-demo/Q7WX.CFG"));
}

// The sensor demo: the first sensor heard in the recorded codes is a Fine Offset WH24 at
// 11.8 C (53.2 F), the WH25 gives the barometer; with rtl_433 and with its recorded output.
TEST_F(Demo, WithSensorsRunsRtl433OrPlaysItsRecordedLines) {
    for (bool withRtl433 : {true, false}) {
        SCOPED_TRACE(withRtl433 ? "rtl_433 installed" : "rtl_433 missing");
        ProgramOptions options = ProgramOptions().WithoutPorts().WithoutConfig().WithArguments(
            {"--demo", "--station", "rtl433", "--dir", StationDir()});
        if (!withRtl433) {
            const std::string bin = RigDir() + "/bin";
            std::filesystem::create_directories(bin);
            std::filesystem::create_symlink("/usr/bin/sleep", bin + "/sleep");
            options.WithEnvironment("PATH", bin);
        }
        StartProgram(options);
        ASSERT_TRUE(WaitForScreen([](const std::vector<std::string>& rows) {
            return rows[13].find(" 53.2 ") != std::string::npos &&
                   rows[13].find("29.58") != std::string::npos;
        }, "the sensors' values", 20.0)) << ScreenDump();
        EXPECT_TRUE(Simulators(ProgramPid()).size() == 1u);  // the TNC's only
        EXPECT_NE(StationFile("SENSORS.VTL").find("# outdoor = Fineoffset-WH24/191"), std::string::npos);
        const std::string log = StationFile("rtl433.log");
        EXPECT_EQ(log.find("rtl_433 version") != std::string::npos, withRtl433) << log;
        Alt('q');
        Keys("y");
        ASSERT_EQ(ExitStatus(), 0) << ScreenDump();
        std::filesystem::remove(StationDir() + "/SENSORS.VTL");
        std::filesystem::remove(StationDir() + "/rtl433.log");
    }
}

}  // namespace
}  // namespace vtl::e2e
