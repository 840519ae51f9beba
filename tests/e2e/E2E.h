// The end-to-end fixture: the real ventrolo in an 80 x 25 terminal, with the station and TNC
// simulators on pseudo-terminals, optionally on a faked clock. A case is a few lines:
//
//     TEST_F(E2E, Something) {
//         StartProgram(ProgramOptions().StationSim({"--mode", "other"}));
//         ASSERT_TRUE(WaitForScreen("wrong output mode"));
//         EXPECT_EQ(ExitStatus(), 3);
//     }
//
// Every case has its own directories, its own tmux server and its own simulators; all of them
// are stopped when the case ends, however it ends.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e/Process.h"
#include "e2e/TmuxTerminal.h"

namespace vtl::e2e {

// What sits behind a serial port: a simulator, or a pseudo-terminal that nothing ever writes to.
enum class Device { Simulator, Idle };

// The lines of a Q7WX.CFG (without their quotes), as the set-up dialog would write them.
std::vector<std::string> DefaultConfig();
std::string ConfigFileText(const std::vector<std::string>& lines);

// How often `what` stands in `text`, overlaps counted.
int CountOf(const std::string& text, const std::string& what);
// Writes a traffic script to `path`: the TNC simulator's options that play it once.
std::vector<std::string> ScriptOnce(const std::string& path, const std::string& text);
// The packets the TNC simulator sent, from its log, as monitor lines ("N0CALL>CQ:info").
std::vector<std::string> Transmitted(const std::string& tncLog);

// What a case starts, built by chaining: ProgramOptions().IdleStation().WithFakeTime("@...").
struct ProgramOptions {
    std::vector<std::string> arguments;  // after --dir and the ports: DOS options and the like
    // Written to the station directory before the start; empty: none written.
    std::vector<std::string> config = DefaultConfig();
    Device station = Device::Simulator;
    std::vector<std::string> stationOptions;  // for ventrolo-station-sim
    Device tnc = Device::Simulator;
    std::vector<std::string> tncOptions;  // for ventrolo-tnc-sim, besides --log
    std::string tncDevice;  // not empty: the TNC port's device text as given ("agw://...")
    // Starts the program on a faked clock: "@2026-12-22 23:54:30", "@2026-12-22 23:54:30 x10".
    // A busy machine can stretch a sped-up start-up past its windows (the station search), so a
    // case that needs speed starts at the normal pace and calls SetClockPace once it is running.
    std::string fakeTime;
    std::string timeZone = "UTC";
    std::vector<std::string> environment;  // more NAME=VALUE for the program
    // False: no --dir, --com1 and --com2, no simulators (for --demo and the like).
    bool attachPorts = true;
    // The station port is a link to the simulator's pseudo-terminal, so that a case can take
    // the device away and bring it back under the same name (ReplaceStation).
    bool stationLink = false;
    // Not 0: the program runs under this uid and gid (setpriv), its station directory and the
    // devices made its own, so that file permissions bind it even when the tests run as root.
    uid_t runAs = 0;

    ProgramOptions& WithArguments(std::vector<std::string> value);
    ProgramOptions& WithConfig(std::vector<std::string> lines);
    ProgramOptions& WithoutConfig();
    ProgramOptions& StationSim(std::vector<std::string> options);
    ProgramOptions& IdleStation();
    ProgramOptions& TncSim(std::vector<std::string> options);
    ProgramOptions& IdleTnc();
    ProgramOptions& TncAt(std::string device);
    ProgramOptions& WithFakeTime(std::string value);
    ProgramOptions& WithTimeZone(std::string value);
    ProgramOptions& WithEnvironment(const std::string& name, const std::string& value);
    ProgramOptions& WithoutPorts();
    ProgramOptions& StationThroughLink();
    ProgramOptions& AsUser(uid_t uid);
};

class E2E : public ::testing::Test {
protected:
    E2E();
    ~E2E() override;
    void SetUp() override;
    void TearDown() override;

    // Once per case, or again after the program has ended (a restart on the same directory).
    void StartProgram(const ProgramOptions& options = {});

    // Typing: plain text, tmux key names ("Enter", "Escape", "PageDown"), Alt and a letter.
    void Keys(const std::string& text);
    void Key(const std::string& tmuxKeyName);
    void Alt(char letter);

    // The screen as 25 lines of 80 characters (UTF-8); rows and columns count from 1.
    std::vector<std::string> Screen() const;
    std::string Row(int row) const;
    std::string Text(int row, int column, int length) const;
    std::string ScreenDump() const;
    ::testing::AssertionResult WaitForScreen(const std::string& text, double timeoutSeconds = 10.0);
    ::testing::AssertionResult WaitForScreen(
        const std::function<bool(const std::vector<std::string>&)>& condition,
        const std::string& what, double timeoutSeconds = 10.0);

    // Makes the faked clock run `rate` times the real pace from now on, without a jump back
    // (a forward step of at most the program's last wait times the rate).
    void SetClockPace(int rate);
    // The start-up done: the screen up and the first update line written (after its station
    // lines, which must not be read on a sped-up clock: the station keeps the real pace).
    ::testing::AssertionResult WaitForStartup(double timeoutSeconds = 30.0);

    // The exit status of the program, waiting for its end; -1 when it did not end in time.
    int ExitStatus(double timeoutSeconds = 15.0);
    bool ProgramEnded() const;
    pid_t ProgramPid() const;

    // What the TNC simulator received (one "HH:MM:SS.mmm text" line per line, "TX ..." per
    // packet it sent); a file of the station directory ("" when missing).
    std::string TncLog() const;
    ::testing::AssertionResult WaitForTncLog(const std::string& text, double timeoutSeconds = 10.0);
    std::string StationFile(const std::string& name) const;
    void WriteStationFile(const std::string& name, const std::string& contents) const;
    const std::string& StationDir() const { return stationDir_; }

    // Bytes from an idle station, written by the case itself.
    void SendFromStation(const std::string& bytes);
    // With StationThroughLink: the station simulator ends (its device hangs up), and with
    // StartStation a new one appears under the same name.
    void StopStation();
    void StartStation(std::vector<std::string> options);
    // A small disk of its own for the station directory (tmpfs, unmounted at the end); false
    // where the case may not mount one.
    bool MountSmallDisk(int kibibytes);
    const std::string& RigDir() const { return rigDir_; }

private:
    std::string AttachDevice(Device device, const std::string& simulator,
                             std::vector<std::string> options, const std::string& name);

    std::string fakeTimeStart_;  // the setting without its rate, "@2026-12-22 23:54:30"
    std::string root_;
    std::string stationDir_;
    std::string rigDir_;
    std::vector<std::unique_ptr<ChildProcess>> simulators_;
    std::vector<int> idlePtys_;
    int idleStation_ = -1;
    ChildProcess* stationSim_ = nullptr;
    bool mounted_ = false;
    std::unique_ptr<TmuxTerminal> terminal_;
};

// A piece of a screen line; columns count characters, not bytes.
std::string Columns(const std::string& line, int column, int length);

}  // namespace vtl::e2e
