/*
 * Runs the real program inside a tmux terminal for one test case, with simulators, idle
 * pseudo-terminals or a given address behind its two ports. ProgramOptions collects what a case
 * wants; StartProgram turns that into files, devices and one long command line, and the screen,
 * key and log helpers then work on the running result. Two directories carry the shared state: the
 * station directory is the program's own, and the rig directory holds logs, the faked clock's
 * setting, the station link and the status file. That status file is how the code knows that the
 * program has ended. StartProgram must come before typing, and waits poll the screen or files
 * until a time-out.
 */
#include "e2e/E2E.h"

#include <fcntl.h>
#include <glob.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vtl::e2e {

namespace {

// The build passes the programs' paths when they are part of it (not in a partial build).
#if defined(E2E_VENTROLO) && defined(E2E_STATION_SIM) && defined(E2E_TNC_SIM)
constexpr bool ProgramsBuilt = true;
constexpr const char* VentroloExe = E2E_VENTROLO;
constexpr const char* StationSimExe = E2E_STATION_SIM;
constexpr const char* TncSimExe = E2E_TNC_SIM;
#else
// With this false, SetUp skips the case. The empty paths below exist only so that the rest still
// compiles.
constexpr bool ProgramsBuilt = false;
constexpr const char* VentroloExe = "";
constexpr const char* StationSimExe = "";
constexpr const char* TncSimExe = "";
#endif

// Tries the patterns in order and returns the first existing match, so the exact multiarch paths
// win over the wildcard. An empty result means not installed, which StartProgram turns into an
// exception.
std::string FindFakeTimeLibrary() {
    const char* patterns[] = {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
                              "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1",
                              "/usr/lib/*/faketime/libfaketime.so.1",
                              "/usr/lib/faketime/libfaketime.so.1",
                              "/usr/local/lib/faketime/libfaketime.so.1",
                              "/usr/lib64/faketime/libfaketime.so.1"};
    for (const char* pattern : patterns) {
        glob_t found{};
        bool any = glob(pattern, 0, nullptr, &found) == 0 && found.gl_pathc > 0;
        // Copied before globfree, which releases the strings that gl_pathv points to.
        std::string path = any ? found.gl_pathv[0] : "";
        globfree(&found);
        if (any) return path;
    }
    return "";
}

// Builds a NAME=value argument for env, keeping what the caller's environment already sets. With
// ASAN_OPTIONS=a=1 and option b=2 the result is ASAN_OPTIONS=a=1:b=2; unset or empty, it is
// ASAN_OPTIONS=b=2.
std::string WithOption(const char* variable, const std::string& option) {
    const char* current = std::getenv(variable);
    std::string value = current != nullptr && *current != '\0' ? std::string(current) + ":" : "";
    return std::string(variable) + "=" + value + option;
}

// The simulators print the path of the pseudo-terminal they made as their first line.
std::string PtyPathFrom(const std::string& output) {
    // Without a newline the line may be only half written, so the answer stays empty and
    // AttachDevice keeps polling.
    std::size_t end = output.find('\n');
    if (end == std::string::npos || !output.starts_with("/")) return "";
    return output.substr(0, end);
}

}  // namespace

// The order matters: StartProgram looks for COM2 in the first line to decide which port gets the
// TNC.
std::vector<std::string> DefaultConfig() {
    return {"TNC=COM1",         "BAUDRATE=9600", "LATITUDE=4512.34N", "LONGITUDE=09345.67W",
            "TempCORRECTION= 0", "KPH=N",         "LOGFILE NAME=WX.LOG", "", "", "N0CALL"};
}

std::string ConfigFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\"" + line + "\"\r\n";
    return text;
}

// The search moves on by one character after each hit, so "aa" stands twice in "aaa". An empty
// `what` counts every position, giving the text's length plus one.
int CountOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

std::vector<std::string> ScriptOnce(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before a simulator can be given its path.
    std::ofstream(path) << text;
    return {"--script", path, "--once"};
}

std::vector<std::string> Transmitted(const std::string& tncLog) {
    std::vector<std::string> packets;
    std::istringstream lines(tncLog);
    for (std::string line; std::getline(lines, line);) {
        // Cuts after the four characters of the marker: "12:00:00.000 TX N0CALL>CQ:info" gives
        // "N0CALL>CQ:info". Lines without the marker are dropped.
        const std::size_t tx = line.find(" TX ");
        if (tx != std::string::npos) packets.push_back(line.substr(tx + 4));
    }
    return packets;
}

ProgramOptions& ProgramOptions::AsUser(uid_t uid) {
    runAs = uid;
    return *this;
}
ProgramOptions& ProgramOptions::WithArguments(std::vector<std::string> value) {
    arguments = std::move(value);
    return *this;
}
ProgramOptions& ProgramOptions::WithConfig(std::vector<std::string> lines) {
    config = std::move(lines);
    return *this;
}
// An empty list makes StartProgram write no file; a Q7WX.CFG already in the station directory
// stays, which suits a restart on the program's own saved settings.
ProgramOptions& ProgramOptions::WithoutConfig() { return WithConfig({}); }
ProgramOptions& ProgramOptions::StationSim(std::vector<std::string> options) {
    station = Device::Simulator;
    stationOptions = std::move(options);
    return *this;
}
ProgramOptions& ProgramOptions::IdleStation() {
    station = Device::Idle;
    return *this;
}
ProgramOptions& ProgramOptions::TncSim(std::vector<std::string> options) {
    tnc = Device::Simulator;
    tncOptions = std::move(options);
    return *this;
}
ProgramOptions& ProgramOptions::IdleTnc() {
    tnc = Device::Idle;
    return *this;
}
// Takes precedence over TncSim and IdleTnc: no TNC device is attached, so no simulator writes
// tnc.log either.
ProgramOptions& ProgramOptions::TncAt(std::string device) {
    tncDevice = std::move(device);
    return *this;
}
ProgramOptions& ProgramOptions::WithFakeTime(std::string value) {
    fakeTime = std::move(value);
    return *this;
}
ProgramOptions& ProgramOptions::WithTimeZone(std::string value) {
    timeZone = std::move(value);
    return *this;
}
ProgramOptions& ProgramOptions::WithEnvironment(const std::string& name,
                                                const std::string& value) {
    environment.push_back(name + "=" + value);
    return *this;
}
ProgramOptions& ProgramOptions::StationThroughLink() {
    stationLink = true;
    return *this;
}
ProgramOptions& ProgramOptions::WithoutPorts() {
    attachPorts = false;
    return *this;
}

std::string Columns(const std::string& line, int column, int length) {
    // Byte offsets of each character start.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character. In
        // "a°b" (bytes 61 C2 B0 62) the starts are 0, 1 and 3.
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    // The end of the line serves as one more start, so the last character has an end too. For
    // "a°b" column 2 with length 1 then takes bytes 1 up to 3, the degree sign.
    starts.push_back(line.size());
    std::size_t first = static_cast<std::size_t>(column - 1);
    std::size_t last = first + static_cast<std::size_t>(length);
    // A column past the end gives an empty string, and a length past the end is cut to what is
    // there.
    if (first >= starts.size() - 1) return "";
    if (last > starts.size() - 1) last = starts.size() - 1;
    return line.substr(starts[first], starts[last] - starts[first]);
}

E2E::E2E() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vtl-e2e-XXXXXX").string();
    // mkdtemp overwrites the X's in the string's own buffer, so afterwards `pattern` is the real
    // directory name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    root_ = pattern;
    stationDir_ = root_ + "/station";
    rigDir_ = root_ + "/rig";
    std::filesystem::create_directories(stationDir_);
    std::filesystem::create_directories(rigDir_);
}

// The order matters: the terminal and simulators go first, then the idle devices, and only then
// the directories they were using. Members would otherwise be destroyed after this body, with
// processes still running while their files are removed.
E2E::~E2E() {
    terminal_.reset();
    simulators_.clear();
    for (int fd : idlePtys_) close(fd);
    // A lazy unmount detaches the disk even if something still has a file open there. It must
    // precede remove_all, which cannot remove a mount point.
    if (mounted_) umount2(stationDir_.c_str(), MNT_DETACH);
    std::error_code ec;
    // The error_code form does not throw on a file system error, which a destructor must not let
    // out.
    std::filesystem::remove_all(root_, ec);
}

void E2E::SetUp() {
    // GTEST_SKIP returns from this function only, so a derived SetUp has to check IsSkipped()
    // before going on.
    if (!ProgramsBuilt) GTEST_SKIP() << "ventrolo and its simulators are not part of this build";
}

void E2E::TearDown() {
    // The sanitizers of the program (and of anything it started) write here instead of the pane.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(rigDir_, ec)) {
        if (entry.path().filename().string().starts_with("sanitizer.")) {
            ADD_FAILURE() << "sanitizer report " << entry.path().filename().string() << ":\n"
                          << ReadFile(entry.path().string());
        }
    }
}

// Returns the path the program is to open. The name also chooses the output files, and "station"
// marks the device that SendFromStation or StopStation later acts on.
std::string E2E::AttachDevice(Device device, const std::string& simulator,
                              std::vector<std::string> options, const std::string& name) {
    if (device == Device::Idle) {
        // The master must stay open for the whole case, as closing it hangs up the program's side.
        // O_CLOEXEC keeps child processes from holding a copy, and O_NOCTTY keeps the device from
        // becoming the test's controlling terminal.
        int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            throw std::runtime_error("no pseudo-terminal for the idle " + name);
        idlePtys_.push_back(master);
        if (name == "station") idleStation_ = master;
        return ptsname(master);
    }
    if (access(simulator.c_str(), X_OK) != 0)
        throw std::runtime_error(simulator + " has not been built");
    options.insert(options.begin(), simulator);
    const std::string out = rigDir_ + "/" + name + ".out";
    const std::string err = rigDir_ + "/" + name + ".err";
    simulators_.push_back(std::make_unique<ChildProcess>(options, out, err));
    ChildProcess& child = *simulators_.back();
    if (name == "station") stationSim_ = &child;
    std::string path;
    // Ends early when the simulator dies, so a failed start is reported at once with its output
    // instead of after ten seconds.
    WaitFor([&] {
        path = PtyPathFrom(ReadFile(out));
        return !path.empty() || !child.Running();
    }, 10.0);
    if (path.empty())
        throw std::runtime_error("the " + name + " simulator gave no pseudo-terminal:\n" +
                                 ReadFile(out) + ReadFile(err));
    return path;
}

void E2E::StartProgram(const ProgramOptions& options) {
    // A restart is allowed only once the status file exists. The old terminal and that file are
    // then removed, or ProgramEnded would report the previous run's end for the new one.
    if (terminal_ && !ProgramEnded()) throw std::runtime_error("the program is still running");
    terminal_.reset();
    std::filesystem::remove(rigDir_ + "/status");
    if (access(VentroloExe, X_OK) != 0)
        throw std::runtime_error(std::string(VentroloExe) + " has not been built");
    // This also happens on a restart: unless WithoutConfig is used, the default lines replace
    // whatever the program saved in the meantime.
    if (!options.config.empty()) WriteStationFile("Q7WX.CFG", ConfigFileText(options.config));

    // The sanitizers report into the rig directory, not over the screen; behind a preloaded
    // library their runtime would refuse to start without verify_asan_link_order=0.
    const std::string sanitizerLog = "log_path=" + rigDir_ + "/sanitizer";
    const std::string asanOptions =
        sanitizerLog + (options.fakeTime.empty() ? "" : ":verify_asan_link_order=0");
    std::vector<std::string> command = {"env", "LC_ALL=C.UTF-8", "TZ=" + options.timeZone,
                                        WithOption("ASAN_OPTIONS", asanOptions),
                                        WithOption("UBSAN_OPTIONS", sanitizerLog)};
    if (!options.fakeTime.empty()) {
        std::string library = FindFakeTimeLibrary();
        if (library.empty()) throw std::runtime_error("libfaketime is not installed");
        // libfaketime reads the setting from a file at every clock call (FAKETIME itself would
        // take priority), so the pace can change while the program runs; XRESET keeps the
        // faked time continuous across a change.
        fakeTimeStart_ = options.fakeTime.substr(0, options.fakeTime.find(" x"));
        std::ofstream(rigDir_ + "/faketime.rc") << options.fakeTime << "\n";
        command.push_back("LD_PRELOAD=" + library);
        command.push_back("FAKETIME_TIMESTAMP_FILE=" + rigDir_ + "/faketime.rc");
        command.push_back("FAKETIME_NO_CACHE=1");
        command.push_back("FAKETIME_XRESET=1");
    }
    // env applies assignments from left to right, so a case's own variables override the ones set
    // above.
    command.insert(command.end(), options.environment.begin(), options.environment.end());
    if (options.runAs != 0) {
        const std::string id = std::to_string(options.runAs);
        // In front of everything: a preloaded clock library must start in the program itself.
        command.insert(command.begin(),
                       {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"});
        // The program's own directory; the rig's files (the faked clock) readable.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(stationDir_))
            (void)!chown(entry.path().c_str(), options.runAs, options.runAs);
        (void)!chown(stationDir_.c_str(), options.runAs, options.runAs);
        // mkdtemp makes the root with mode 0700, which another uid could not even pass through.
        for (const std::string& dir : {root_, rigDir_}) chmod(dir.c_str(), 0755);
    }
    command.push_back(VentroloExe);
    if (options.attachPorts) {
        // With TNC=COM2 in the first line the two devices swap: --com1 gets the station and --com2
        // the TNC.
        bool tncOnCom2 =
            !options.config.empty() && options.config[0].find("COM2") != std::string::npos;
        std::vector<std::string> tncOptions = {"--log", rigDir_ + "/tnc.log"};
        tncOptions.insert(tncOptions.end(), options.tncOptions.begin(), options.tncOptions.end());
        std::string tnc = !options.tncDevice.empty()
                              ? options.tncDevice
                              : AttachDevice(options.tnc, TncSimExe, tncOptions, "tnc");
        std::string station =
            AttachDevice(options.station, StationSimExe, options.stationOptions, "station");
        // The program is given the link's name, which stays the same while StartStation points it
        // at a new pseudo-terminal.
        if (options.stationLink) {
            const std::string link = rigDir_ + "/station-link";
            std::filesystem::remove(link);
            std::filesystem::create_symlink(station, link);
            station = link;
        }
        if (options.runAs != 0) {
            for (const std::string& device : {tnc, station})
                if (device.starts_with("/dev/")) chmod(device.c_str(), 0666);
        }
        command.insert(command.end(), {"--dir", stationDir_, "--com1", tncOnCom2 ? station : tnc,
                                       "--com2", tncOnCom2 ? tnc : station});
    }
    command.insert(command.end(), options.arguments.begin(), options.arguments.end());

    // The wrapper keeps the pane (and the last screen) after the end and leaves the status.
    const std::string script =
        "s=$1; cd \"$2\" || exit 99; shift 2; \"$@\"; echo $? > \"$s.tmp\"; mv \"$s.tmp\" \"$s\"; "
        "exec sleep 600";
    // The second "sh" becomes $0, the status path $1 and the station directory $2. After shift 2
    // only the command is left in "$@", so arguments with spaces stay whole.
    std::vector<std::string> wrapper = {"sh", "-c", script, "sh", rigDir_ + "/status", stationDir_};
    wrapper.insert(wrapper.end(), command.begin(), command.end());
    terminal_ = std::make_unique<TmuxTerminal>(rigDir_, wrapper);
}

void E2E::SendFromStation(const std::string& bytes) {
    if (idleStation_ < 0) throw std::runtime_error("SendFromStation needs an idle station");
    if (write(idleStation_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("the idle station's pseudo-terminal took no bytes");
}

void E2E::StopStation() {
    if (stationSim_ == nullptr) throw std::runtime_error("no station simulator to stop");
    // The stopped process object stays in simulators_; clearing the pointer makes a second stop
    // without a StartStation throw.
    stationSim_->Stop();
    stationSim_ = nullptr;
}

void E2E::StartStation(std::vector<std::string> options) {
    // The list only grows during a case, so the number gives fresh output files: with a TNC and a
    // station already there, the name is "station-2". Reusing a name could let the old simulator's
    // path be read as the new one.
    const std::string pty = AttachDevice(Device::Simulator, StationSimExe, std::move(options),
                                         "station-" + std::to_string(simulators_.size()));
    stationSim_ = simulators_.back().get();
    // Moved into place whole, as a device node appears.
    const std::string link = rigDir_ + "/station-link";
    std::filesystem::remove(link + ".new");
    std::filesystem::create_symlink(pty, link + ".new");
    std::filesystem::rename(link + ".new", link);
}

bool E2E::MountSmallDisk(int kibibytes) {
    const std::string size = "size=" + std::to_string(kibibytes) + "k";
    // The mount hides anything already in the station directory, so it belongs before
    // WriteStationFile and StartProgram.
    if (mount("tmpfs", stationDir_.c_str(), "tmpfs", 0, size.c_str()) != 0) return false;
    mounted_ = true;
    return true;
}

void E2E::Keys(const std::string& text) { terminal_->SendText(text); }

void E2E::Key(const std::string& tmuxKeyName) { terminal_->SendKeys({tmuxKeyName}); }

void E2E::Alt(char letter) { terminal_->SendKeys({std::string("M-") + letter}); }

std::vector<std::string> E2E::Screen() const {
    // Before a start the screen counts as blank, so waits and dumps work without a terminal. The
    // typing helpers above do need one.
    if (!terminal_) return std::vector<std::string>(25, std::string(80, ' '));
    return terminal_->Capture();
}

std::string E2E::Row(int row) const { return Screen().at(static_cast<std::size_t>(row - 1)); }

std::string E2E::Text(int row, int column, int length) const {
    return Columns(Row(row), column, length);
}

std::string E2E::ScreenDump() const {
    std::string dump;
    int number = 1;
    for (const std::string& line : Screen()) {
        dump += (number < 10 ? " " : "") + std::to_string(number) + "|" + line + "|\n";
        ++number;
    }
    return dump;
}

::testing::AssertionResult E2E::WaitForScreen(const std::string& text, double timeoutSeconds) {
    // The text must stand within one row; text that runs over into the next is not found.
    return WaitForScreen(
        [&text](const std::vector<std::string>& lines) {
            for (const std::string& line : lines) {
                if (line.find(text) != std::string::npos) return true;
            }
            return false;
        },
        "\"" + text + "\"", timeoutSeconds);
}

::testing::AssertionResult E2E::WaitForScreen(
    const std::function<bool(const std::vector<std::string>&)>& condition, const std::string& what,
    double timeoutSeconds) {
    if (WaitFor([&] { return condition(Screen()); }, timeoutSeconds))
        return ::testing::AssertionSuccess();
    // The dump is a fresh capture, so it can be slightly newer than the last screen the condition
    // saw.
    return ::testing::AssertionFailure() << what << " not on the screen within " << timeoutSeconds
                                         << " s:\n" << ScreenDump();
}

::testing::AssertionResult E2E::WaitForStartup(double timeoutSeconds) {
    return WaitForScreen(
        [](const std::vector<std::string>& screen) {
            // Row 15, columns 71 to 78, must hold a time such as 23:54:30, with colons at offsets
            // 2 and 5. The size check comes before those offsets are read.
            const std::string time = Columns(screen[14], 71, 8);
            return screen[24].find("Press ALT+q to quit") != std::string::npos &&
                   time.size() == 8 && time[2] == ':' && time[5] == ':';
        },
        "the start-up's update line", timeoutSeconds);
}

void E2E::SetClockPace(int rate) {
    if (fakeTimeStart_.empty()) throw std::runtime_error("SetClockPace needs a faked clock");
    const std::string path = rigDir_ + "/faketime.rc";
    // Written whole and renamed, so that no clock call reads half a setting.
    std::ofstream(path + ".tmp") << fakeTimeStart_ << " x" << rate << "\n";
    std::filesystem::rename(path + ".tmp", path);
}

int E2E::ExitStatus(double timeoutSeconds) {
    // The number read below is the shell's $?, so a program killed by signal 9 shows as 137.
    if (!WaitFor([this] { return ProgramEnded(); }, timeoutSeconds)) return -1;
    return std::stoi(ReadFile(rigDir_ + "/status"));
}

bool E2E::ProgramEnded() const { return std::filesystem::exists(rigDir_ + "/status"); }

pid_t E2E::ProgramPid() const {
    if (!terminal_ || ProgramEnded()) return -1;
    // The pane's own process is the wrapper shell and the program is its child. env and setpriv
    // replace themselves with the command they run, so they add no process in between.
    std::vector<pid_t> children = ChildrenOf(terminal_->PanePid());
    return children.empty() ? -1 : children.front();
}

std::string E2E::TncLog() const { return ReadFile(rigDir_ + "/tnc.log"); }

::testing::AssertionResult E2E::WaitForTncLog(const std::string& text, double timeoutSeconds) {
    if (WaitFor([&] { return TncLog().find(text) != std::string::npos; }, timeoutSeconds))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" not in the TNC log within "
                                         << timeoutSeconds << " s:\n" << TncLog() << "\nScreen:\n"
                                         << ScreenDump();
}

std::string E2E::StationFile(const std::string& name) const {
    return ReadFile(stationDir_ + "/" + name);
}

void E2E::WriteStationFile(const std::string& name, const std::string& contents) const {
    std::ofstream(stationDir_ + "/" + name, std::ios::binary) << contents;
}

}  // namespace vtl::e2e
