// Hostile input and faults on the real binary: text from the air that must never become a TNC
// command, a station that falls silent mid-record, a device unplugged and plugged in again, a
// full disk, and kill -9 in the middle of traffic.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/E2E.h"
#include "records/LogReader.h"
#include "support/RecordText.h"

namespace vtl::e2e {
namespace {

using test::RecordText;

bool Has(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

// The TNC simulator's log has one line per line it received: none may have become a command.
TEST_F(E2E, TextFromTheAirNeverReachesTheTncAsACommand) {
    const std::string script = RigDir() + "/hostile.txt";
    std::ofstream(script, std::ios::binary)
        << "#delay 2\n"
        << "N0BAD>APRS:>hello\r\x03RESET>APRS::N0CALL   :hi there{1\n"
        << "#delay 1\n"
        << "AB\x03RESET>APRS,WIDE2*:@221015z4009.90N/08820.20W_225/004g009t041r000p002h80b1016\n"
        << "#delay 1\n#connect AB\x03RESET 1234567]\n#delay 1\n#type //CON\n#delay 1\n"
        << "#type //ALL\n#delay 1\n#disconnect\n#delay 1\n"
        // Proof that the program went on reading: a good message, acknowledged.
        << "N0OK>APRS::N0CALL   :after{2\n#delay 20\n";
    StartProgram(ProgramOptions().TncSim({"--script", script}));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 30.0));
    ASSERT_TRUE(WaitForTncLog("N0OK     :ack2", 90.0));
    const std::string log = TncLog();
    // What the program sent holds no Ctrl+C and nothing ran as a command; only the simulator's
    // own transmissions name the station as it connected.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::string text = line.size() > 13 ? line.substr(13) : line;
        if (text.starts_with("TX ")) continue;
        EXPECT_FALSE(Has(text, "\x03")) << line;
        EXPECT_FALSE(text.starts_with("RESET")) << line;
    }
    EXPECT_FALSE(Has(log, ":ack1")) << log;  // the sender was no call sign
    EXPECT_TRUE(Has(log, "ABRESET 1234567]")) << log;  // the connect log, filtered
    EXPECT_TRUE(Has(log, "ABRESET")) << log;
}

TEST_F(E2E, StationSilentMidRecordLeavesKeysWorking) {
    StartProgram(ProgramOptions().IdleStation());
    // A station that sends a record every 0.2 s until it falls silent mid-record.
    std::atomic<bool> sending{true};
    std::thread station([&] {
        const std::string record = RecordText().Field(26, 720).Wire();
        while (sending) {
            SendFromStation(record);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    const bool up = WaitForScreen("Press ALT+q to quit", 30.0) && WaitForScreen("72.0", 5.0);
    sending = false;
    station.join();
    ASSERT_TRUE(up) << ScreenDump();
    SendFromStation("&CR&" + std::string(600, 'Z'));  // and then nothing more
    // Keys while the station is silent mid-record are served at once, each of them: the help
    // window opens, Esc closes it, Alt+Q asks about the exit (a read that waited for the
    // record's end held them for seconds).
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Alt('h');
    Key("Escape");
    Alt('q');
    ASSERT_TRUE(WaitForScreen("EXIT to DOS?", 1.0)) << ScreenDump();
    Keys("n");
    // The silence is recorded once it has lasted two record times.
    ASSERT_TRUE(WaitFor([&] { return Has(StationFile("WX.ERR"), "24,"); }, 15.0))
        << ScreenDump();
    EXPECT_TRUE(Has(Row(14), "72.0")) << ScreenDump();  // nothing of the Z record
    Alt('q');
    ASSERT_TRUE(WaitForScreen("EXIT to DOS?", 10.0));
    Keys("y");
    EXPECT_EQ(ExitStatus(), 0) << ScreenDump();
}

TEST_F(E2E, DeviceUnpluggedAndBackIsReadAgain) {
    StartProgram(ProgramOptions()
                     .StationThroughLink()
                     .StationSim({"--fast", "--interval", "0.5", "--fixed", "temp=720"}));
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 30.0));
    ASSERT_TRUE(WaitForScreen("72.0", 10.0));
    StopStation();
    ASSERT_TRUE(WaitForScreen("WX DOWN", 15.0));
    const auto back = std::chrono::steady_clock::now();
    StartStation({"--fast", "--interval", "0.5", "--fixed", "temp=800"});
    ASSERT_TRUE(WaitForScreen("80.0", 20.0));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - back).count();
    RecordProperty("seconds_until_the_panel_updates", std::to_string(seconds));
    EXPECT_TRUE(WaitForScreen([](const auto& s) { return !Has(s[23], "WX DOWN"); },
                              "the status row without WX DOWN", 5.0));
    const std::string errors = StationFile("WX.ERR");
    EXPECT_TRUE(Has(errors, "57,")) << errors;  // the loss, once
    EXPECT_EQ(errors.find("57,"), errors.rfind("57,")) << errors;
    EXPECT_TRUE(Has(errors, "COM2 BACK")) << errors;
}

// A full disk: a tmpfs of its own where the case may mount one, else a file-size limit on the
// program (RLIMIT_FSIZE), which fails its writes the same way.
TEST_F(E2E, FullDiskKeepsTheProgramRunningAndLosesNoRecord) {
    const bool tmpfs = MountSmallDisk(512);
    // Bulletins fill MSG.VTL: any station can send them.
    const std::string script = RigDir() + "/bulletins.txt";
    std::ofstream(script) << "#delay 1\nW1AAA>APRS::BLN1     :" << std::string(200, 'b') << "\n";
    StartProgram(ProgramOptions()
                     .WithFakeTime("@2026-12-22 10:00:10")
                     .TncSim({"--script", script}));
    ASSERT_TRUE(WaitForStartup());
    SetClockPace(60);
    ASSERT_TRUE(WaitForScreen("10:05:0", 30.0)) << ScreenDump();

    const std::string filler = StationDir() + "/filler";
    const pid_t program = ProgramPid();
    ASSERT_GT(program, 0);
    if (tmpfs) {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size()) && out.flush()) {}
    } else {
        const rlimit full{static_cast<rlim_t>(std::filesystem::file_size(StationDir() + "/WX.LOG")),
                          RLIM_INFINITY};
        ASSERT_EQ(prlimit(program, RLIMIT_FSIZE, &full, nullptr), 0);
    }
    ASSERT_TRUE(WaitForScreen("DISKFULL", 30.0)) << ScreenDump();
    ASSERT_TRUE(WaitForScreen("10:15:0", 30.0)) << ScreenDump();  // the weather goes on
    if (tmpfs) {
        std::filesystem::remove(filler);
    } else {
        const rlimit free{RLIM_INFINITY, RLIM_INFINITY};
        ASSERT_EQ(prlimit(program, RLIMIT_FSIZE, &free, nullptr), 0);
    }
    ASSERT_TRUE(WaitForScreen([](const auto& s) { return !Has(s[23], "DISKFULL"); },
                              "the status row without DISKFULL", 30.0));
    // The update lines so far: the start-up's and one per scheduled update.
    int updateLines = 0;
    for (int row = 15; row <= 22; ++row) updateLines += Text(row, 73, 1) == ":";
    Alt('q');
    ASSERT_TRUE(WaitForScreen("EXIT to DOS?", 10.0));
    Keys("y");
    EXPECT_EQ(ExitStatus(), 0) << ScreenDump();
    // Every update is in the log, in one piece: the header of the start and a record for each
    // scheduled update, those of the full disk written later.
    const LogReadResult log = ReadWeatherLog(StationFile("WX.LOG"));
    EXPECT_TRUE(log.Complete()) << log.error;
    EXPECT_GE(updateLines, 4);
    EXPECT_EQ(static_cast<int>(log.rows.size()), updateLines) << ScreenDump();
}

TEST_F(E2E, KillNineDuringTrafficKeepsTheTablesOfTheLastUpdate) {
    // Today's date: the saved tables are taken back only on the day they were saved.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char start[32];
    std::strftime(start, sizeof start, "@%Y-%m-%d 10:00:10", &utc);
    const ProgramOptions options =
        ProgramOptions()
            .WithFakeTime(start)
            .TncSim({"--script", std::string(VENTROLO_SOURCE_DIR) + "/sim/default-traffic.txt"});
    StartProgram(options);
    ASSERT_TRUE(WaitForScreen("Press ALT+q to quit", 30.0));
    ASSERT_TRUE(WaitForScreen("KD9XYZ", 60.0));  // heard, in the monitor window
    SetClockPace(60);
    ASSERT_TRUE(WaitFor([&] { return Has(StationFile("TRAFFIC.VTL"), "\"KD9XYZ\""); }, 60.0))
        << ScreenDump();
    kill(ProgramPid(), SIGKILL);
    ASSERT_EQ(ExitStatus(), 128 + SIGKILL);

    StartProgram(options);
    ASSERT_TRUE(WaitForStartup());
    Alt('r');
    ASSERT_TRUE(WaitForScreen("KD9XYZ", 10.0));  // in the traffic window, from the file
    EXPECT_TRUE(Has(StationFile("TBEACON.VTL"), "KD9XYZ")) << StationFile("TBEACON.VTL");
}

}  // namespace
}  // namespace vtl::e2e
