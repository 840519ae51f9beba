#include "app/Demo.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Run.h"
#include "platform/PosixPlatform.h"
#include "program/ProgramExit.h"
#include "util/Error.h"
#include "util/File.h"

namespace vtl {

namespace {

namespace fs = std::filesystem;

const char* const DemoCall = "N0CALL";

// What the set-up dialog would have written for a station on COM1 at 9600 baud.
std::string DemoConfigText() {
    std::string text;
    for (const char* line : {"TNC=COM1", "BAUDRATE=9600", "LATITUDE=4512.34N",
                             "LONGITUDE=09345.67W", "TempCORRECTION= 0", "KPH=N",
                             "LOGFILE NAME=WX.LOG", "Ventrolo demo station", "", DemoCall})
        text += RecordLine({line});
    return text;
}

fs::path DefaultDemoDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "ventrolo-demo";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') throw std::runtime_error("HOME is not set");
    return fs::path(home) / ".local" / "share" / "ventrolo-demo";
}

// What the simulators must agree with in the station's configuration, which may be the
// user's own file rather than ours: the TNC's port and the call sign.
struct DemoWiring {
    bool tncOnCom2 = false;
    std::string myCall;
};

// Read field by field as the program's loader does; what cannot be read is left for the
// program's own check to report.
DemoWiring ReadWiring(const fs::path& configPath) {
    std::vector<std::string> fields;
    try {
        File file(configPath.string(), File::Mode::Read);
        while (fields.size() < 10) fields.push_back(ReadTextField(file));
    } catch (const VentroloError&) {
    }
    DemoWiring wiring;
    if (!fields.empty()) {
        std::size_t equals = fields[0].find('=');
        std::string port = equals == std::string::npos ? fields[0] : fields[0].substr(equals + 1);
        wiring.tncOnCom2 = port.starts_with("COM2");
    }
    std::string call = fields.size() >= 10 ? fields[9].substr(0, 9) : "";
    while (!call.empty() && call.back() == ' ') call.pop_back();
    for (char& c : call) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    wiring.myCall = call.empty() ? "MYCALL" : call;
    return wiring;
}

// The simulators are installed beside ventrolo; a bare program name is looked up in PATH.
std::string SimulatorCommand(const std::string& name, const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::exists(self.parent_path() / name)) return (self.parent_path() / name).string();
    std::string invoked = argv0 != nullptr ? argv0 : "";
    if (invoked.find('/') != std::string::npos)
        return (fs::path(invoked).parent_path() / name).string();
    return name;
}

// A file the demo plays (the TNC's traffic, the sensors' codes): installed beside the
// programs, or still in the source tree.
std::string DemoFile(const std::string& besideCommand, const std::string& name) {
    std::vector<fs::path> candidates;
    fs::path dir = fs::path(besideCommand).parent_path();
    if (!dir.empty()) {
        candidates.push_back(dir / name);
        candidates.push_back(dir / ".." / "share" / "ventrolo" / name);
    }
    fs::path source = fs::path(__FILE__);
    if (source.is_absolute())
        candidates.push_back(source.parent_path().parent_path() / "sim" / name);
    std::error_code ec;
    for (const fs::path& candidate : candidates) {
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return "";
}

// One simulator as a child of ours: on its own pseudo-terminal, whose path it reports on its
// first line. It dies with us (the parent-death signal) and is stopped and reaped when this
// object goes, on every way out of the demo.
class DemoSimulator {
public:
    DemoSimulator(std::vector<std::string> argv, double startTimeout) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for " + argv[0]);
        output_ = out[0];
        std::vector<char*> args;
        for (std::string& arg : argv) args.push_back(arg.data());
        args.push_back(nullptr);
        pid_t parent = getpid();
        pid_ = fork();
        if (pid_ < 0) {
            close(out[1]);
            throw std::runtime_error("cannot start " + argv[0]);
        }
        if (pid_ == 0) {
            // Keys typed at the program's terminal must not signal the device.
            setpgid(0, 0);
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(127);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
            dup2(devNull, STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(out[1]);
        std::string line = FirstLine(startTimeout);
        if (!line.starts_with("/")) {
            Stop();
            throw std::runtime_error(argv[0] + " did not start" +
                                     (line.empty() ? std::string() : ": " + line));
        }
        ptyPath_ = line;
    }
    ~DemoSimulator() {
        Stop();
        close(output_);
    }
    DemoSimulator(const DemoSimulator&) = delete;
    DemoSimulator& operator=(const DemoSimulator&) = delete;

    const std::string& PtyPath() const { return ptyPath_; }

private:
    // The pipe stays open after this line so that the child never writes into a closed one.
    std::string FirstLine(double timeout) {
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return line;
            pollfd fd{output_, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return line;
            char c = 0;
            ssize_t n = read(output_, &c, 1);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return line;
            if (n < 0) continue;
            if (c == '\n') return line;
            line += c;
        }
    }

    bool WaitExit(double timeout) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) return true;
#ifdef SYS_pidfd_open
        int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        if (pidfd >= 0) {
            pollfd fd{pidfd, POLLIN, 0};
            poll(&fd, 1, static_cast<int>(timeout * 1000));
            close(pidfd);
            return waitpid(pid_, &status, WNOHANG) == pid_;
        }
#endif
        // Without process descriptors: look again every 20 ms, blocked in poll() between.
        for (double waited = 0; waited < timeout; waited += 0.02) {
            poll(nullptr, 0, 20);
            if (waitpid(pid_, &status, WNOHANG) == pid_) return true;
        }
        return false;
    }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        if (!WaitExit(2.0)) {
            kill(pid_, SIGKILL);
            int status = 0;
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int output_ = -1;
    std::string ptyPath_;
};

bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t from = 0; from <= dirs.size();) {
        std::size_t colon = dirs.find(':', from);
        if (colon == std::string::npos) colon = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(from, colon - from)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        from = colon + 1;
    }
    return false;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The sensor station of the demo: the real rtl_433 on recorded codes, again and again as a
// radio would hear them; without rtl_433, its recorded output played line by line.
std::string SensorDemoStation(const std::string& besideCommand) {
    if (OnPath("rtl_433")) {
        const std::string codes = DemoFile(besideCommand, "sensor-codes.txt");
        if (codes.empty()) throw std::runtime_error("the recorded sensor codes are missing");
        return "rtl433:while :; do rtl_433 -F json -M utc -y @" + ShellQuoted(codes) +
               "; sleep 30; done";
    }
    const std::string lines = DemoFile(besideCommand, "sensor-lines.jsonl");
    if (lines.empty()) throw std::runtime_error("the recorded sensor lines are missing");
    std::cerr << "ventrolo: rtl_433 is not installed (Debian package rtl-433): the demo plays "
                 "recorded sensor lines instead\n";
    return "rtl433:while :; do while IFS= read -r line; do printf '%s\\n' \"$line\"; sleep 2; "
           "done < " + ShellQuoted(lines) + "; done";
}

}  // namespace

int RunDemo(CommandLine commandLine, const char* argv0) {
    try {
        fs::path dir = commandLine.stationDirGiven ? fs::path(commandLine.stationDir)
                                                   : DefaultDemoDir();
        auto stationDirectory = TakeStationDirectory(dir.string());
        if (!stationDirectory) return exitcode::Fatal;
        fs::path config = dir / "Q7WX.CFG";
        if (!fs::exists(config)) ReplaceFile(config.string(), DemoConfigText());

        std::string stationCommand = SimulatorCommand("ventrolo-station-sim", argv0);
        std::string tncCommand = SimulatorCommand("ventrolo-tnc-sim", argv0);
        const DemoWiring wiring = ReadWiring(config);
        // What went on the air, for the operator to look at (and to check with a decoder).
        std::vector<std::string> tncArgs = {tncCommand, "--mycall", wiring.myCall, "--log",
                                            (dir / "tnc-sim.log").string()};
        std::string script = DemoFile(tncCommand, "default-traffic.txt");
        if (!script.empty()) tncArgs.insert(tncArgs.end(), {"--script", script});

        // Declared before the platform, so they are stopped after the terminal is given back.
        // A sensor station needs no serial one.
        const bool sensors = !commandLine.station.empty();
        if (sensors) commandLine.station = SensorDemoStation(tncCommand);
        std::optional<DemoSimulator> station;
        if (!sensors) station.emplace(std::vector<std::string>{stationCommand}, 10.0);
        DemoSimulator tnc(tncArgs, 10.0);
        const std::string stationPty = station ? station->PtyPath() : "/dev/null";
        commandLine.stationDir = dir.string();
        commandLine.stationDirGiven = true;
        commandLine.com1Device = wiring.tncOnCom2 ? stationPty : tnc.PtyPath();
        commandLine.com2Device = wiring.tncOnCom2 ? tnc.PtyPath() : stationPty;

        PosixPlatform platform(commandLine.com1Device, commandLine.com2Device);
        return RunVentrolo(platform, commandLine);
    } catch (const VentroloError& error) {
        std::cerr << "ventrolo: demo mode: " << error.Detail() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "ventrolo: demo mode: " << error.what() << "\n";
    }
    return exitcode::Fatal;
}

}  // namespace vtl
