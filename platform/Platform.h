// The program's one seam to the operating system: clocks, waiting, keyboard, serial ports,
// the terminal screen, the bell and the shell. PosixPlatform is the real one; SimPlatform is
// its twin for tests, on a manual clock that every wait advances.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Cells.h"
#include "platform/LineFeed.h"
#include "platform/NetConnection.h"
#include "platform/SerialPort.h"

namespace vtl {

struct WallTime {
    std::int64_t seconds = 0;  // since the epoch (CLOCK_REALTIME)
    std::int32_t nanos = 0;
};

inline constexpr double TickSeconds = 1.0 / 18.2;
inline constexpr double Forever = std::numeric_limits<double>::infinity();

class Platform {
public:
    virtual ~Platform() = default;

    // Time. RealNow is the system's wall clock; MonotonicSeconds never jumps.
    virtual WallTime RealNow() = 0;
    virtual double MonotonicSeconds() = 0;

    // Blocks until a key or a serial character is waiting, a termination signal arrived, or
    // the monotonic deadline passed. Runs the tick hook as it falls due and refreshes the
    // terminal before it blocks. Never spins.
    virtual void WaitUntil(double monotonicDeadline) = 0;

    // The on-screen clock's hook: called every `intervalTicks` ticks of 1/18.2 s from inside
    // every wait (and from PollKey when it is late). An empty function removes it.
    virtual void SetTickHook(int intervalTicks, std::function<void()> hook) = 0;

    // One key text per call, never blocking: "" none, one character, or "\0" + scan code.
    virtual std::string PollKey() = 0;
    // A key is already read from the terminal and waiting for PollKey (a wait would not end
    // for it: it came before).
    virtual bool KeyWaiting() { return false; }

    // Opens "COM1"/"COM2" (the device configured for it) raw 8N1 at `baud`; raises 68, 57 or
    // 75 with the device path and the port name in the detail.
    virtual std::unique_ptr<SerialPort> OpenSerial(const std::string& comName, long baud,
                                                   int capacity) = 0;

    // Whether OpenSerial of `comName` can succeed, told without opening the device (a set-up
    // dialog must not run for a device the user may not use): code 0 when nothing speaks
    // against it, else the code and words OpenSerial would raise.
    struct DeviceProblem {
        int code = 0;
        std::string detail;
    };
    virtual DeviceProblem SerialAccessProblem(const std::string& /*comName*/) { return {}; }

    // Starts a TCP connection to `host` (a name or an address) and `port`; returns at once. The
    // waits watch it from then on, until it is destroyed.
    virtual std::unique_ptr<NetConnection> ConnectTcp(const std::string& host, int port) = 0;

    // The screen. Writes go into Cells(); Refresh() shows them (batched: at most every ~30 ms
    // while busy, always before blocking). The terminal is taken over at the first Refresh.
    virtual CellGrid& Cells() = 0;
    virtual void SetCursorShape(int row, int column, bool visible) = 0;
    virtual void Refresh() = 0;
    virtual void Bell() = 0;

    // Gives the terminal back to the user's shell ($SHELL or /bin/sh) and takes it again.
    virtual void RunShell() = 0;

    // The plain terminal, used before the screen is drawn (set-up dialog, start-up lines) and
    // after it has been given back (last messages). ConsoleReadLine blocks like every wait.
    virtual void ConsoleWrite(const std::string& text) = 0;
    virtual std::string ConsoleReadLine() = 0;
    // The terminal's input has ended (end of file, or the program must end): every further
    // line would be empty.
    virtual bool ConsoleInputEnded() { return false; }
    virtual void ConsoleClear() = 0;

    // Gives the terminal back in its normal mode; the last messages can follow on the console.
    virtual void RestoreTerminal() = 0;

    // SIGTERM or SIGHUP arrived: the program should run its orderly exit.
    virtual bool TerminationRequested() = 0;

    // Starts a program in the background, away from the terminal: standard input from
    // /dev/null, standard output and error into `outputPath` (replaced). argv[0] is a path, or a
    // name looked up in PATH. Returns the child's id; raises when it cannot be started.
    virtual long StartBackground(const std::vector<std::string>& argv,
                                 const std::string& outputPath);
    // The exit status of a background child that has ended (128 + the signal that ended it),
    // given once; empty while it runs. The waits collect a child as soon as it ends, and a wait
    // returns when one did.
    virtual std::optional<int> BackgroundEnded(long id);

    // `/bin/sh -c command` as a line feed of its standard output; its standard error is
    // appended to `stderrPath`. It is started again (with a back-off) when it ends, and ended
    // when the feed is destroyed. The waits watch it and end when a line or an event came.
    virtual std::unique_ptr<LineFeed> StartChildFeed(const std::string& command,
                                                     const std::string& stderrPath,
                                                     const std::string& label);
    // UDP datagrams received at host:port, one line each. Raises 68 when it cannot listen.
    virtual std::unique_ptr<LineFeed> ListenUdpFeed(const std::string& host, int port);
};

// Waits whole timer ticks: n seconds are n x 18 ticks (0.989 s each).
void WaitSeconds(Platform& platform, int seconds);

// Reads up to the next CR, which is consumed; an LF after it stays for the next line.
// Blocks (in WaitUntil) until the CR has arrived; raises 24 when the device stays silent for
// `silenceLimit` seconds first (a device gone quiet mid-line must not hold the program).
std::string ReadSerialLine(Platform& platform, SerialPort& port, double silenceLimit = Forever);

}  // namespace vtl
