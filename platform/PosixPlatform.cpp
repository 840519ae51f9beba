/*
 * Runs the program's waiting, screen, keyboard, serial ports, connections and child processes on
 * one thread around a single poll(). BlockOnce builds the descriptor list, blocks, then hands what
 * became ready to its owner; PollKey, WaitUntil, ConsoleReadLine and RunShell differ in the wake
 * time they pass and whether they watch the keyboard. Ports, connections and feeds enter the
 * watched lists when constructed and leave them when destroyed. The terminal is either the
 * screen's or the console's: console output, line input and the shell release the screen first,
 * and Refresh takes it back.
 */
#include "platform/PosixPlatform.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/ChildProcessFeed.h"
#include "platform/SystemClocks.h"
#include "platform/UdpDatagramFeed.h"
#include "util/Error.h"
#include "util/Text.h"

namespace vtl {
namespace {

// A process starts in the "C" locale, so only then is the environment's locale adopted; one the
// program has already chosen stays. nl_langinfo reads the current locale, hence the order.
bool TerminalSpeaksUtf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    if (current == nullptr || std::strcmp(current, "C") == 0) std::setlocale(LC_CTYPE, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// Gives -1 both when `out` is a terminal itself and when /dev/tty cannot be opened; in either case
// the constructor goes on with `out`.
int OpenOwnTerminal(int out) {
    if (isatty(out) == 1) return -1;
    return open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
}

// Rounds up: 0.4 ms left becomes 1, where rounding down would give 0 and make the caller's loop
// spin until the time came. Infinity becomes -1, poll()'s wait without limit, and very long waits
// are cut to INT_MAX.
int TimeoutMs(double seconds) {
    if (std::isinf(seconds)) return -1;
    if (seconds <= 0) return 0;
    return static_cast<int>(std::min(std::ceil(seconds * 1000.0), static_cast<double>(INT_MAX)));
}

// A port the platform's waits know about for as long as it is open.
class TrackedSerialPort final : public PosixSerialPort {
public:
    TrackedSerialPort(std::shared_ptr<std::vector<PosixSerialPort*>> ports, std::string name,
                      std::string device, long baud, int capacity)
        : PosixSerialPort(std::move(name), std::move(device), baud, capacity),
          ports_(std::move(ports)) {
        // The base constructor has opened the device by now. If it raised instead, the list never
        // saw this port.
        ports_->push_back(this);
    }
    // Runs before the base destructor closes the descriptor, so the list never holds a port that
    // is half destroyed.
    ~TrackedSerialPort() override { std::erase(*ports_, this); }

private:
    // Shared with the platform, so a port that outlives it can still take itself off the list.
    std::shared_ptr<std::vector<PosixSerialPort*>> ports_;
};

// A connection the platform's waits watch for as long as it exists.
class TrackedTcpConnection final : public PosixTcpConnection {
public:
    TrackedTcpConnection(std::shared_ptr<std::vector<PosixTcpConnection*>> connections,
                         std::string host, int port)
        : PosixTcpConnection(std::move(host), port), connections_(std::move(connections)) {
        connections_->push_back(this);
    }
    ~TrackedTcpConnection() override { std::erase(*connections_, this); }

private:
    // Shared for the same reason as the serial ports' list: either side may be destroyed first.
    std::shared_ptr<std::vector<PosixTcpConnection*>> connections_;
};

// A feed the platform's waits watch for as long as it exists.
template <class Feed>
class TrackedFeed final : public Feed {
public:
    template <class... Args>
    TrackedFeed(PosixPlatform& platform, Args&&... args)
        : Feed(std::forward<Args>(args)...), platform_(platform) {
        platform_.AddPollSource(this);
    }
    ~TrackedFeed() override { platform_.RemovePollSource(this); }

private:
    // A plain reference, unlike the shared lists of ports and connections: the feed must be
    // destroyed before the platform.
    PosixPlatform& platform_;
};

}  // namespace

std::unique_ptr<LineFeed> PosixPlatform::StartChildFeed(const std::string& command,
                                                        const std::string& stderrPath,
                                                        const std::string& label) {
    return std::make_unique<TrackedFeed<ChildProcessFeed>>(*this, command, stderrPath, label,
                                                           MonotonicSeconds());
}

std::unique_ptr<LineFeed> PosixPlatform::ListenUdpFeed(const std::string& host, int port) {
    return std::make_unique<TrackedFeed<UdpDatagramFeed>>(*this, host, port);
}

// Members are initialized in the order the class declares them, and later ones read earlier ones:
// screenFd_ and screen_ need ownTerminalFd_, console_ needs utf8_. Keep that order when moving
// declarations. With output redirected to a file, console text still goes to the file while the
// screen uses /dev/tty.
PosixPlatform::PosixPlatform(std::string com1Device, std::string com2Device, PosixTerminal terminal)
    : com1Device_(std::move(com1Device)),
      com2Device_(std::move(com2Device)),
      utf8_(TerminalSpeaksUtf8()),
      keyboardFd_(terminal.in),
      ownTerminalFd_(OpenOwnTerminal(terminal.out)),
      screenFd_(ownTerminalFd_ >= 0 ? ownTerminalFd_ : terminal.out),
      console_(terminal.in, terminal.out, utf8_),
      screen_(ownTerminalFd_ >= 0 ? ownTerminalFd_ : terminal.in, screenFd_, utf8_, terminal.type),
      keys_(utf8_),
      keyboardMode_(terminal.in),
      ports_(std::make_shared<std::vector<PosixSerialPort*>>()),
      connections_(std::make_shared<std::vector<PosixTcpConnection*>>()) {}

PosixPlatform::~PosixPlatform() {
    RestoreTerminal();
    // Only after RestoreTerminal, because the screen gives the terminal back through this
    // descriptor.
    if (ownTerminalFd_ >= 0) close(ownTerminalFd_);
}

// This clock can be set while the program runs, so deadlines are measured with MonotonicSeconds
// instead.
WallTime PosixPlatform::RealNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return {static_cast<std::int64_t>(ts.tv_sec), static_cast<std::int32_t>(ts.tv_nsec)};
}

double PosixPlatform::MonotonicSeconds() { return MonotonicClockSeconds(); }

void PosixPlatform::SetTickHook(int intervalTicks, std::function<void()> hook) {
    tickHook_ = std::move(hook);
    // An interval of zero or less counts as one tick; otherwise the hook would be due again at
    // once, on each pass.
    tickInterval_ = std::max(intervalTicks, 1) * TickSeconds;
    nextTick_ = tickHook_ ? MonotonicSeconds() + TickSeconds : Forever;
}

// Forever while the hook runs, because the hook may itself wait. RunTickHookIfDue does nothing
// then, so a tick time already past would turn that wait into a busy loop.
double PosixPlatform::NextTick() const { return tickHook_ && !inTickHook_ ? nextTick_ : Forever; }

void PosixPlatform::RunTickHookIfDue(double now) {
    if (!tickHook_ || inTickHook_ || now < nextTick_) return;
    // Counted from the planned time, so small delays do not add up. With an interval of 1 s and a
    // tick due at 10.0, a call at 10.3 plans 11.0; a call at 12.5 finds 11.0 past and plans 13.5.
    // This is done before the hook runs, so a SetTickHook made inside it is not overwritten.
    nextTick_ += tickInterval_;
    if (nextTick_ <= now) nextTick_ = now + tickInterval_;  // late: no catching up
    inTickHook_ = true;
    // Clears the flag when the hook throws too; left set, it would stop the ticks for good.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inTickHook_};
    const std::function<void()> hook = tickHook_;  // the hook may replace itself
    hook();
}

// Takes at most 256 bytes; the rest stays readable for the next poll(). At the end of input poll()
// would report the descriptor ready each time, so unless it is dropped from the list no wait could
// block again.
void PosixPlatform::ReadKeyboard() {
    char bytes[256];
    const ssize_t count = read(keyboardFd_, bytes, sizeof bytes);
    if (count > 0) {
        keys_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), MonotonicSeconds());
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        keyboardEnded_ = true;  // no keyboard any more: do not watch it again
    }
}

// Passing `now` as the wake time makes the time-out zero, since BlockOnce reads the clock again
// later. The clock is read once more for Next because the hook and the poll have taken time, which
// counts for a pending Esc.
std::string PosixPlatform::PollKey() {
    const double now = MonotonicSeconds();
    RunTickHookIfDue(now);
    if (!screen_.Active()) keyboardMode_.Keys();
    // The pass's one look outside: the keyboard, the signals and the ports in one poll().
    BlockOnce(now, WatchKeys, NoExtraFd);
    return keys_.Next(MonotonicSeconds());
}

PosixPlatform::Woken PosixPlatform::BlockOnce(double wakeAt, bool watchKeyboard, int extraFd) {
    const double now = MonotonicSeconds();
    // These vectors are members shared by all calls, and their entries are still read after the
    // sources are served. A Service must therefore not start another wait on this platform.
    std::vector<pollfd>& fds = pollFds_;
    std::vector<PosixSerialPort*>& watched = pollPorts_;
    // The list is laid out as signal pipe, keyboard, extra descriptor, ports, connections,
    // sources. The signal pipe is always entry 0; the optional ones are found by index, the groups
    // by their first index.
    fds.assign(1, {signals_.WakeFd(), POLLIN, 0});
    watched.clear();
    int keyboardIndex = -1, extraIndex = -1;
    if (watchKeyboard && !keyboardEnded_) {
        keyboardIndex = static_cast<int>(fds.size());
        fds.push_back({keyboardFd_, POLLIN, 0});
    }
    if (extraFd >= 0) {
        extraIndex = static_cast<int>(fds.size());
        fds.push_back({extraFd, POLLIN, 0});
    }
    const std::size_t firstPort = fds.size();
    // A device that went away is looked for at its time; its return wakes the caller.
    bool reopened = false;
    // The call stands left of the || so that each port is tried even after one has reopened.
    for (PosixSerialPort* port : *ports_) reopened = port->ReopenIfDue(now) || reopened;
    for (PosixSerialPort* port : *ports_) {
        // A port gives -1 while it is hung up, while its buffer holds back, or while expected
        // characters are still coming. At 9600 baud, 960 characters a second, expecting 96 leaves
        // it unwatched for 0.1 + 0.05 s, so the wait is not woken for each few bytes.
        const int fd = port->WatchFd(now);
        if (fd >= 0) {
            fds.push_back({fd, POLLIN, 0});
            watched.push_back(port);
        } else {
            wakeAt = std::min(wakeAt, port->NextLook());
        }
    }
    const std::size_t firstConnection = fds.size();
    std::vector<PosixTcpConnection*> connections;
    for (PosixTcpConnection* connection : *connections_) {
        const PosixTcpConnection::Watch watch = connection->WatchNow();
        // Skipped connections enter neither list, which keeps connections[i] in step with
        // fds[firstConnection + i].
        if (watch.fd < 0) continue;
        fds.push_back({watch.fd, watch.events, 0});
        connections.push_back(connection);
    }
    const std::size_t firstSource = fds.size();
    const std::vector<PollSource*> sources = pollSources_;  // a service may remove its source
    for (PollSource* source : sources) {
        short events = 0;
        const int fd = source->PollFd(now, events);
        // Added even without a descriptor, so that fds[firstSource + i] belongs to sources[i].
        fds.push_back({fd, events, 0});  // poll() ignores a negative descriptor
        wakeAt = std::min(wakeAt, source->NextDeadline());
    }
    Woken woken;
    // After a reopening the poll does not block, but still collects what is ready.
    const int ready = poll(fds.data(), fds.size(), reopened ? 0 : TimeoutMs(wakeAt - now));
    // An interrupted poll() is treated like a time-out: no descriptor is looked at, only the
    // sources' timers.
    if (ready < 0 && errno != EINTR) RaiseErrno(errno, "poll");
    const double after = MonotonicSeconds();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const short revents = ready > 0 ? fds[firstSource + i].revents : 0;
        // The copy may point to a source that an earlier Service removed and destroyed. Only the
        // pointer is compared here, so this check must come before any call on it.
        if (std::find(pollSources_.begin(), pollSources_.end(), sources[i]) == pollSources_.end())
            continue;
        if ((revents != 0 || after >= sources[i]->NextDeadline()) &&
            sources[i]->Service(revents, after))
            woken.input = true;
    }
    if (reopened) woken.input = true;
    if (ready <= 0) return woken;
    if (fds[0].revents != 0) {
        const SignalWatcher::Events events = signals_.Collect();
        if (events.resize) screen_.Resized();
        woken.terminate = events.terminate;
        woken.child = events.child;
        // Done only on a child signal, so passes without one cost no waitpid() calls.
        if (events.child) woken.backgroundEnded = ReapBackground();
    }
    if (keyboardIndex >= 0 && fds[static_cast<std::size_t>(keyboardIndex)].revents != 0) {
        ReadKeyboard();
        woken.input = keys_.HasKey(MonotonicSeconds()) || reopened;
    }
    if (extraIndex >= 0 && fds[static_cast<std::size_t>(extraIndex)].revents != 0) {
        woken.extra = true;
    }
    for (std::size_t i = 0; i < watched.size(); ++i) {
        // Drain also gives true when it first finds a fault, so the waiting caller wakes and meets
        // the error at its next read.
        if (fds[firstPort + i].revents != 0 && watched[i]->Drain()) woken.input = true;
    }
    for (std::size_t i = 0; i < connections.size(); ++i) {
        // Called for each watched connection once anything at all was ready, so revents may be 0.
        if (connections[i]->OnReady(fds[firstConnection + i].revents)) woken.input = true;
    }
    return woken;
}

void PosixPlatform::WaitUntil(double monotonicDeadline) {
    for (;;) {
        double now = MonotonicSeconds();
        RunTickHookIfDue(now);
        // The hook may have taken a while, so the deadline is judged by a fresh time.
        now = MonotonicSeconds();
        if (now >= monotonicDeadline) return;
        double wakeAt = std::min(monotonicDeadline, NextTick());
        // What changed is drawn before blocking, but not sooner than the draw interval after
        // the last draw: a wait that ends that soon draws it then.
        if (screen_.Active() && screen_.Differs(cells_, cursor_)) {
            // With the last draw at 5.00 and now 5.01, the wait wakes at 5.03 and the next turn of
            // the loop draws. A stream of small changes thus costs one draw per interval.
            const double drawAt = lastDraw_ + DrawInterval;
            if (now >= drawAt) {
                Draw();
            } else {
                wakeAt = std::min(wakeAt, drawAt);
            }
        }
        const double escEnd = keys_.Deadline();
        // Only an Esc whose time is still running counts. One that was already complete before the
        // call must not end the wait.
        const bool escPending = escEnd > now;
        if (escPending) wakeAt = std::min(wakeAt, escEnd);
        const Woken woken = BlockOnce(wakeAt, WatchKeys, NoExtraFd);
        if (woken.input || woken.terminate || woken.backgroundEnded) return;
        // No byte arrives when a lone Esc runs out of time, so BlockOnce reports no input and the
        // key has to be asked for here.
        if (escPending && MonotonicSeconds() >= escEnd && keys_.HasKey(MonotonicSeconds())) return;
    }
}

std::unique_ptr<SerialPort> PosixPlatform::OpenSerial(const std::string& comName, long baud,
                                                      int capacity) {
    std::string name = comName;
    // The parameter is unsigned char because toupper is undefined for negative values. "com1"
    // becomes "COM1" and so selects com1Device_.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string* device = name == "COM1"   ? &com1Device_
                                : name == "COM2" ? &com2Device_
                                                 : nullptr;
    if (device == nullptr) {
        RaiseError(err::DeviceUnavailable, comName + " is not a serial port here");
    }
    // nullptr from the opener falls through to the terminal device. A port the opener does return
    // is not entered in ports_ here, so the waits must learn of it in another way, such as
    // AddPollSource.
    if (deviceOpener_) {
        if (std::unique_ptr<SerialPort> port = deviceOpener_(name, *device, baud, capacity))
            return port;
    }
    return std::make_unique<TrackedSerialPort>(ports_, name, *device, baud, capacity);
}

// Maps names as OpenSerial does but returns the problem instead of raising it. The two mappings
// must stay alike, or the check would answer for a different device than the one opened.
Platform::DeviceProblem PosixPlatform::SerialAccessProblem(const std::string& comName) {
    const std::string name = UpperText(comName);
    const std::string* device = name == "COM1"   ? &com1Device_
                                : name == "COM2" ? &com2Device_
                                                 : nullptr;
    if (device == nullptr) return {err::DeviceUnavailable, comName + " is not a serial port here"};
    // A network TNC's address is the opener's to judge, when it is opened.
    if (device->find("://") != std::string::npos || device->starts_with("kiss:")) return {};
    const SerialDeviceOpen check = SerialAccessCheck(*device, *device + " (" + name + ")");
    return {check.code, check.detail};
}

std::unique_ptr<NetConnection> PosixPlatform::ConnectTcp(const std::string& host, int port) {
    return std::make_unique<TrackedTcpConnection>(connections_, host, port);
}
// The pointer is not owned: whoever adds a source must remove it before destroying it.
void PosixPlatform::AddPollSource(PollSource* source) { pollSources_.push_back(source); }

void PosixPlatform::RemovePollSource(PollSource* source) { std::erase(pollSources_, source); }

void PosixPlatform::SetCursorShape(int row, int column, bool visible) {
    cursor_ = {row, column, visible};
}

void PosixPlatform::Draw() {
    if (!screen_.Differs(cells_, cursor_)) return;  // nothing changed: nothing to send
    screen_.Draw(cells_, cursor_);
    // Set only when something was sent, so a call without changes does not hold back the next real
    // draw.
    lastDraw_ = MonotonicSeconds();
}

void PosixPlatform::Refresh() {
    if (!screen_.Active()) {
        if (!screen_.TakeOver()) return;
        if (!terminalKeysLoaded_) {
            // Once for the platform's life, although the screen may be released and taken over
            // many times.
            for (const auto& [bytes, key] : screen_.KeySequences()) keys_.AddSequence(bytes, key);
            terminalKeysLoaded_ = true;
        }
        // Makes the interval test below succeed, so the screen is drawn at once after a takeover.
        lastDraw_ = -1e9;
    }
    // While the program is busy, drawing every change would cost more than the change; the
    // wait draws whatever is left before it blocks.
    if (MonotonicSeconds() - lastDraw_ >= DrawInterval) Draw();
}

void PosixPlatform::Bell() {
    if (screen_.Active()) {
        screen_.Beep();
    } else {
        console_.Bell();
    }
}

void PosixPlatform::RunShell() {
    const bool hadScreen = screen_.Active();
    screen_.Release();
    const char* shell = std::getenv("SHELL");
    if (shell == nullptr || *shell == '\0') shell = "/bin/sh";

    // As system() does: the keys the user sends the shell are not for us.
    struct sigaction ignore {
    }, oldInt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // Ignored before fork(), so there is no moment when a Ctrl-C meant for the shell reaches this
    // program's own handling.
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    const pid_t child = fork();
    if (child == 0) {
        // Ignored signals stay ignored across exec, so without this the shell would start deaf to
        // Ctrl-C and Ctrl-\.
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        for (int signalNumber : {SIGINT, SIGQUIT, SIGPIPE}) {
            sigaction(signalNumber, &standard, nullptr);
        }
        // The shell gets the terminal the program uses.
        if (keyboardFd_ != STDIN_FILENO) dup2(keyboardFd_, STDIN_FILENO);
        // dup2 clears close-on-exec on the copy, so the shell keeps the terminal although /dev/tty
        // was opened with that flag.
        if (screenFd_ != STDOUT_FILENO) {
            dup2(screenFd_, STDOUT_FILENO);
            dup2(screenFd_, STDERR_FILENO);
        }
        execl(shell, shell, static_cast<char*>(nullptr));
        // Reached only when execl failed. _exit skips the exit handlers and the flushing of stdio
        // buffers copied from the parent; 127 is the shells' usual code for a command that could
        // not be run.
        _exit(127);
    }
    // Saved now, as the calls below may change errno before it is raised at the end, once signals
    // and screen are back.
    const int forkErrno = errno;
    if (child > 0) {
        // The serial ports keep being drained while the shell runs, so nothing is lost.
        for (;;) {
            int status = 0;
            // Asks for this child alone, leaving the background programs' statuses to
            // ReapBackground. If the shell ends between this check and the poll(), its SIGCHLD is
            // waiting in the signal pipe, so the wait below still wakes.
            const pid_t done = waitpid(child, &status, WNOHANG);
            if (done == child || (done < 0 && errno != EINTR)) break;
            // The keyboard is left out, because reading it here would take keys typed for the
            // shell.
            BlockOnce(Forever, IgnoreKeys, NoExtraFd);
        }
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    if (hadScreen && screen_.TakeOver()) Draw();
    if (child < 0) RaiseErrno(forkErrno, "cannot start " + std::string(shell));
}

void PosixPlatform::ConsoleWrite(const std::string& text) {
    screen_.Release();
    console_.Write(text);
}

void PosixPlatform::ConsoleClear() {
    screen_.Release();
    console_.Clear();
}

std::string PosixPlatform::ConsoleReadLine() {
    screen_.Release();
    keyboardMode_.Lines();
    for (;;) {
        RunTickHookIfDue(MonotonicSeconds());
        // Asked before blocking: a line the console already holds would not make poll() report
        // anything. It also comes before the end test, so a last line is still delivered.
        if (std::optional<std::string> line = console_.ReadAvailable()) return *line;
        if (console_.AtEnd()) return {};
        // Watched as the extra descriptor, so the bytes go to the console's line reader and not to
        // the key decoder. A typed empty line also returns "", and ConsoleInputEnded tells the two
        // apart.
        const Woken woken = BlockOnce(NextTick(), IgnoreKeys, console_.InFd());
        if (woken.terminate) return {};
    }
}

bool PosixPlatform::ConsoleInputEnded() { return console_.AtEnd() || TerminationRequested(); }

void PosixPlatform::RestoreTerminal() {
    screen_.Release();
    keyboardMode_.Restore();
}

bool PosixPlatform::TerminationRequested() { return signals_.TerminationRequested(); }

long PosixPlatform::StartBackground(const std::vector<std::string>& argv,
                                    const std::string& outputPath) {
    if (argv.empty()) RaiseError(err::InvalidArgument, "no program to start");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added, so stdout is already the output file when stderr is
    // made a copy of it.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    // Its own process group, so keys at the terminal never signal it; the signals this
    // program handles or ignores are the child's defaults again.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGWINCH}) sigaddset(&defaults, s);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    // The attributes set above take effect only with these flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETPGROUP);
    std::vector<char*> args;
    // The pointers lead into argv's own strings, which outlive the spawn call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    // Returns the error number itself instead of setting errno, so rc is what gets raised.
    const int rc = posix_spawnp(&child, args[0], &files, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) RaiseErrno(rc, "cannot start " + argv[0]);
    // A child that has already ended is not missed: it stays a zombie, and reaping happens in a
    // later BlockOnce, after this entry exists.
    background_[child] = std::nullopt;
    return child;
}

// Asks for each known id rather than for any child, which could take the status RunShell is
// waiting for. Several endings may arrive as one SIGCHLD, so the loop does not stop at the first.
bool PosixPlatform::ReapBackground() {
    bool any = false;
    for (auto& [id, status] : background_) {
        if (status) continue;
        int raw = 0;
        if (waitpid(static_cast<pid_t>(id), &raw, WNOHANG) != id) continue;
        // Follows the shells' convention: exit code 3 gives 3, death by signal 9 gives 137.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        any = true;
    }
    return any;
}

std::optional<int> PosixPlatform::BackgroundEnded(long id) {
    auto it = background_.find(id);
    if (it == background_.end()) return 0;  // not ours, or already told
    std::optional<int> status = it->second;
    // The status is told once; a second call finds no entry and gets 0. Dropping it also matters
    // because the system may give the same process id to a later child.
    if (status) background_.erase(it);
    return status;
}

}  // namespace vtl
