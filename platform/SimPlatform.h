// The platform's twin for tests: the whole program runs on simulated time, as fast as the
// processor allows. Every time here is the simulation's elapsed seconds: MonotonicSeconds() is
// Elapsed(), SimDevice::NextOutputTime() and the times of ScriptKey and SendAt are on the same
// scale, and the wall clock is the start plus Elapsed() plus the jumps.
//
// Time moves only in waits (and by Advance): WaitUntil jumps straight to the earliest of its
// deadline, the next scripted key, the next device output, the next network event and the next tick of the tick hook,
// runs the hook when due, and returns once a key or port input has arrived or the deadline is
// reached. PollKey does not move time: a program that is idle must wait.
//
// Like the real platform, a wait ends for what arrives while it waits, not for input that was
// already there and seen; a wait that nothing could ever end throws SimulationEnd, so that a
// deadlocked test stops instead of hanging. Ticks of the hook alone do not count as something
// to come.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/ScriptedDevice.h"
#include "platform/SimDevice.h"
#include "platform/SimSerialPort.h"
#include "platform/SimTcpConnection.h"

namespace vtl {

// Thrown by a wait that would pass the stop time or that nothing can end, and by
// ConsoleReadLine with no scripted line left.
struct SimulationEnd {};

class SimPlatform : public Platform {
public:
    explicit SimPlatform(WallTime start = {946684800 /*2000-01-01 UTC*/, 0});

    // OpenSerial of a COM with no device raises 68. Opening a port discards the device's output
    // that is already due, as the real port discards what came before it was opened.
    void AttachDevice(const std::string& comName, std::shared_ptr<SimDevice> device);
    // ConnectTcp to this host and port reaches `server`; to any other, fails with no route.
    void AttachServer(const std::string& host, int port, std::shared_ptr<SimServer> server);
    void ScriptKey(double atElapsed, std::string keyText);  // PollKey gives it from then on
    void TypeKeys(const std::string& keyText);              // one key text, available now
    void ScriptConsoleLine(std::string line);               // answers ConsoleReadLine in order
    void StopAt(double elapsed);
    void Advance(double seconds);        // both clocks, now
    void JumpWallClock(double seconds);  // the wall clock only (daylight saving, a clock set)
    void RequestTermination();
    // For runs of weeks where only the outcome counts: a wait no longer stops for every tick;
    // the hook then runs once, late, whenever time stops for something else.
    void CoalesceTicks(bool on) { coalesceTicks_ = on; }

    double Elapsed() const { return ports_->elapsed; }
    std::string ScreenRow(int row) const;  // 80 raw code page 437 bytes
    const std::string& ConsoleOutput() const { return consoleOutput_; }
    bool ConsoleCleared() const { return consoleCleared_; }
    int BellCount() const { return bells_; }
    bool TerminalRestored() const { return terminalRestored_; }
    int ShellRuns() const { return shellRuns_; }
    int RefreshCount() const { return refreshes_; }
    int CursorRow() const { return cursorRow_; }
    int CursorColumn() const { return cursorColumn_; }
    bool CursorVisible() const { return cursorVisible_; }
    std::string Written(const std::string& comName) const;  // every byte written to that port
    // Background programs: each start's arguments and output file, and their end.
    struct BackgroundStart {
        long id;
        std::vector<std::string> argv;
        std::string outputPath;
    };
    const std::vector<BackgroundStart>& BackgroundStarts() const { return backgroundStarts_; }
    void EndBackground(long id, int status) { backgroundEnds_[id] = status; }
    void FailBackgroundStarts(bool fail) { failBackgroundStarts_ = fail; }

    WallTime RealNow() override;
    double MonotonicSeconds() override { return Elapsed(); }
    void WaitUntil(double monotonicDeadline) override;
    // The first call comes one tick after the hook is set, then one every `intervalTicks`.
    void SetTickHook(int intervalTicks, std::function<void()> hook) override;
    std::string PollKey() override;
    DeviceProblem SerialAccessProblem(const std::string& comName) override;
    bool KeyWaiting() override { return !keys_.empty() && keys_.front().at <= Elapsed(); }
    std::unique_ptr<SerialPort> OpenSerial(const std::string& comName, long baud,
                                           int capacity) override;
    std::unique_ptr<NetConnection> ConnectTcp(const std::string& host, int port) override;
    CellGrid& Cells() override { return cells_; }
    void SetCursorShape(int row, int column, bool visible) override;
    void Refresh() override { ++refreshes_; }
    void Bell() override { ++bells_; }
    void RunShell() override { ++shellRuns_; }
    void ConsoleWrite(const std::string& text) override { consoleOutput_ += text; }
    std::string ConsoleReadLine() override;
    long StartBackground(const std::vector<std::string>& argv,
                         const std::string& outputPath) override;
    std::optional<int> BackgroundEnded(long id) override;
    void ConsoleClear() override { consoleCleared_ = true; }
    void RestoreTerminal() override { terminalRestored_ = true; }
    bool TerminationRequested() override { return terminationRequested_; }

private:
    struct ScriptedKey {
        double at;
        std::string text;
        bool announced = false;
    };
    void InsertKey(double at, std::string text);
    bool AnnounceDueKeys();
    bool DeliverPortInput();
    void RunTickHookIfDue();
    double NextKeyTime() const;
    double NextDeviceTime() const;
    bool DeliverNetEvents();
    double NextNetTime() const;

    WallTime start_;
    double wallJump_ = 0.0;
    std::shared_ptr<SimPortState> ports_;
    std::map<std::string, std::shared_ptr<SimDevice>> devices_;
    std::map<std::string, std::shared_ptr<SimServer>> servers_;
    std::shared_ptr<SimNetState> net_;
    std::deque<ScriptedKey> keys_;
    std::deque<std::string> consoleLines_;
    double stopAt_ = Forever;
    bool terminationRequested_ = false;
    bool terminationNoticed_ = true;
    std::function<void()> tickHook_;
    double tickInterval_ = 0.0;
    double nextTick_ = Forever;
    bool inTickHook_ = false;
    bool coalesceTicks_ = false;
    CellGrid cells_{};
    int cursorRow_ = 1, cursorColumn_ = 1;
    bool cursorVisible_ = true;
    std::string consoleOutput_;
    bool consoleCleared_ = false;
    int bells_ = 0;
    bool terminalRestored_ = false;
    int shellRuns_ = 0;
    int refreshes_ = 0;
    std::vector<BackgroundStart> backgroundStarts_;
    std::map<long, int> backgroundEnds_;
    bool failBackgroundStarts_ = false;
};

}  // namespace vtl
