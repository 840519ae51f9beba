// The platform on Linux: the system clocks, the terminal as screen and keyboard, serial ports on
// terminal devices, the user's shell, and the signals that ask for an orderly exit.
//
// How waiting works: every wait ends in one poll() over the self-pipe of the signals, the
// keyboard and each open serial port, with the time-out of the nearest of the deadline, the
// next tick of the tick hook, the end of a pending Esc sequence and a hung-up port's next look.
// Nothing else waits, so a wait costs no processor time however long it lasts.
//
// PollKey makes the same poll() without blocking: it is the main loop's one look outside in a
// pass. Ports, the keyboard and the signal pipe are read only when poll() says they are
// readable; the screen is drawn only when a cell or the cursor changed, at most every
// DrawInterval.
//
// WaitUntil returns for what arrives while it waits (and for what was already readable when it
// began): bytes from a serial port (drained into the port's buffer), a complete key, a
// termination signal. Input that was already taken in before the call does not end it, so a
// fixed pause holds even with keys or characters waiting, as it must.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/KeyDecoder.h"
#include "platform/KeyboardMode.h"
#include "platform/Platform.h"
#include "platform/PollSource.h"
#include "platform/PosixSerialPort.h"
#include "platform/PosixTcpConnection.h"
#include "platform/Signals.h"
#include "platform/TerminalScreen.h"

namespace vtl {

// Where the keyboard is read and the screen drawn; `type` empty is the TERM of the environment.
// A screen output that is no terminal is replaced by /dev/tty when there is one.
struct PosixTerminal {
    int in = STDIN_FILENO;
    int out = STDOUT_FILENO;
    std::string type;
};

class PosixPlatform : public Platform {
public:
    explicit PosixPlatform(std::string com1Device = "/dev/ttyS0",
                           std::string com2Device = "/dev/ttyS1", PosixTerminal terminal = {});
    ~PosixPlatform() override;
    PosixPlatform(const PosixPlatform&) = delete;
    PosixPlatform& operator=(const PosixPlatform&) = delete;

    WallTime RealNow() override;
    double MonotonicSeconds() override;
    void WaitUntil(double monotonicDeadline) override;
    // The first call comes one tick after the hook is set, then one every `intervalTicks`.
    void SetTickHook(int intervalTicks, std::function<void()> hook) override;
    std::string PollKey() override;
    bool KeyWaiting() override { return keys_.HasKey(MonotonicSeconds()); }
    std::unique_ptr<SerialPort> OpenSerial(const std::string& comName, long baud,
                                           int capacity) override;
    DeviceProblem SerialAccessProblem(const std::string& comName) override;
    std::unique_ptr<NetConnection> ConnectTcp(const std::string& host, int port) override;
    // A device text that is no terminal device (a network TNC's address) is offered to the
    // opener first; it returns nullptr for a text that is not its kind.
    using DeviceOpener = std::function<std::unique_ptr<SerialPort>(
        const std::string& comName, const std::string& device, long baud, int capacity)>;
    void SetDeviceOpener(DeviceOpener opener) { deviceOpener_ = std::move(opener); }
    // Sources every wait watches besides the keyboard and the serial devices, while added.
    void AddPollSource(PollSource* source);
    void RemovePollSource(PollSource* source);
    CellGrid& Cells() override { return cells_; }
    void SetCursorShape(int row, int column, bool visible) override;
    void Refresh() override;
    void Bell() override;
    void RunShell() override;
    // The console gives the terminal back first when the screen has it; the next Refresh takes
    // it again. ConsoleReadLine returns "" at the end of the input and when termination is
    // asked for.
    void ConsoleWrite(const std::string& text) override;
    std::string ConsoleReadLine() override;
    bool ConsoleInputEnded() override;
    void ConsoleClear() override;
    void RestoreTerminal() override;
    bool TerminationRequested() override;
    long StartBackground(const std::vector<std::string>& argv,
                         const std::string& outputPath) override;
    std::optional<int> BackgroundEnded(long id) override;
    std::unique_ptr<LineFeed> StartChildFeed(const std::string& command,
                                             const std::string& stderrPath,
                                             const std::string& label) override;
    std::unique_ptr<LineFeed> ListenUdpFeed(const std::string& host, int port) override;

    static constexpr double DrawInterval = 0.03;

private:
    struct Woken {
        bool input = false;  // serial bytes, or keyboard bytes that completed a key
        bool terminate = false;
        bool child = false;
        bool extra = false;
        bool backgroundEnded = false;
    };
    // One poll() until `wakeAt` at the latest; drains what became readable.
    Woken BlockOnce(double wakeAt, bool watchKeyboard, int extraFd);
    static constexpr bool WatchKeys = true, IgnoreKeys = false;
    static constexpr int NoExtraFd = -1;
    void ReadKeyboard();
    void RunTickHookIfDue(double now);
    double NextTick() const;
    void Draw();
    // Collects every background child that has ended (never blocks); true when one had.
    bool ReapBackground();

    std::string com1Device_, com2Device_;
    bool utf8_;
    int keyboardFd_;
    int ownTerminalFd_ = -1;
    int screenFd_;
    SignalWatcher signals_;
    Console console_;
    TerminalScreen screen_;
    KeyDecoder keys_;
    KeyboardMode keyboardMode_;
    bool keyboardEnded_ = false;
    bool terminalKeysLoaded_ = false;
    CellGrid cells_{};
    CursorState cursor_;
    double lastDraw_ = -1e9;
    std::function<void()> tickHook_;
    double tickInterval_ = 0.0;
    double nextTick_ = Forever;
    bool inTickHook_ = false;
    std::shared_ptr<std::vector<PosixSerialPort*>> ports_;
    std::shared_ptr<std::vector<PosixTcpConnection*>> connections_;
    std::vector<PollSource*> pollSources_;
    DeviceOpener deviceOpener_;
    std::map<long, std::optional<int>> background_;  // running (empty) or ended with status
    std::vector<pollfd> pollFds_;  // kept between polls: no allocation per pass
    std::vector<PosixSerialPort*> pollPorts_;
};

}  // namespace vtl
