/*
 * Runs a real Direwolf as a child process and gives it audio to decode. The constructor picks the
 * ports and writes the configuration, Start spawns the process on that file and polls until it
 * takes clients, and Play turns packets into samples that reach its standard input through Feed.
 * pid_ and audioIn_ carry the state between these calls, each -1 while there is nothing to stop or
 * to write to. Output goes to a log file that the log methods read afresh on each call.
 */
#include "e2e/DirewolfRig.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "e2e/Process.h"
#include "support/LoopbackSocket.h"
#include "support/MonotonicSeconds.h"

namespace vtl::e2e {

namespace {

using test::MonotonicSeconds;

bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = test::LoopbackAddress(port);
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

// A write may take only part of the bytes, so `at` moves on by what was taken. A full pipe blocks
// the caller until Direwolf reads on.
void WriteAll(int fd, const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t count = write(fd, bytes.data() + at, bytes.size() - at);
        if (count <= 0) return;  // Direwolf has gone
        at += static_cast<std::size_t>(count);
    }
}

}  // namespace

bool DirewolfInstalled() {
    return RunCommand({"sh", "-c", "command -v direwolf && command -v gen_packets"}).status == 0;
}

int FreeLoopbackPort() {
    // Direwolf takes ports up to 49151 only, below the system's ephemeral range: look for one
    // that binds, starting somewhere different for each process and call.
    static int next = 20000 + static_cast<int>(getpid() % 9000);
    for (int tries = 0; tries < 2000; ++tries) {
        const int port = next;
        // Moves on before the test, so a second call starts past the port just given out: the
        // constructor asks twice, and nothing holds the first port yet. After 31999 comes 20000.
        next = next >= 31999 ? 20000 : next + 1;
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = test::LoopbackAddress(port);
        const bool free = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (free) return port;
    }
    throw std::runtime_error("no free loopback port for Direwolf");
}

DirewolfRig::DirewolfRig(std::string directory, std::string name, std::string myCall,
                         std::vector<std::string> extraConfig, std::string audioOut,
                         std::string audioInFifo)
    : directory_(std::move(directory)),
      name_(std::move(name)),
      audioInFifo_(std::move(audioInFifo)),
      agwPort_(FreeLoopbackPort()),
      kissPort_(FreeLoopbackPort()) {
    // The parameters have been moved from by now, hence the members. The stream closes when the
    // constructor ends, so the file is complete before Start.
    std::ofstream config(directory_ + "/" + name_ + ".conf");
    config << "ADEVICE stdin " << audioOut << "\nARATE 44100\nCHANNEL 0\nMYCALL " << myCall
           << "\nMODEM 1200\nAGWPORT " << agwPort_ << "\nKISSPORT " << kissPort_ << "\n";
    for (const std::string& line : extraConfig) config << line << "\n";
}

DirewolfRig::~DirewolfRig() { Stop(); }

bool DirewolfRig::Start(const std::vector<std::string>& environment) {
    if (pid_ > 0) return true;
    int audio[2];
    if (!audioInFifo_.empty()) {
        // Opened for both directions, the pipe never blocks its opener and never ends: the
        // other rig's audio device can open it for writing at any time.
        audio[0] = open(audioInFifo_.c_str(), O_RDWR | O_CLOEXEC);
        // A second descriptor, so that both branches yield a pair: audio[0] is closed here after
        // the spawn, audio[1] stays open for Feed.
        audio[1] = dup(audio[0]);
        if (audio[0] < 0) return false;
    } else if (pipe2(audio, O_CLOEXEC) != 0) {
        return false;
    }
    const int log = open((directory_ + "/" + name_ + ".log").c_str(),
                         O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // env sets the given variables and then becomes direwolf in the same process, so pid_ is
    // Direwolf's own and Stop's signals reach it.
    std::vector<std::string> argv = {"env"};
    argv.insert(argv.end(), environment.begin(), environment.end());
    // -t 0: no colours; -q hd: no heard-line or audio-level chatter... but keep the frames.
    argv.insert(argv.end(), {"direwolf", "-c", directory_ + "/" + name_ + ".conf", "-t", "0"});
    pid_ = SpawnProcess(argv, audio[0], log, log, true);
    close(audio[0]);
    close(log);
    audioIn_ = audio[1];
    const double end = MonotonicSeconds() + 20.0;
    while (MonotonicSeconds() < end) {
        // The log is opened for appending, so this line may stem from an earlier run; the
        // connection shows that the port is open now.
        if (Log().find("Ready to accept AGW") != std::string::npos && Accepts(agwPort_))
            return true;
        if (!ProcessRunning(pid_)) break;
        usleep(20000);
    }
    return false;
}

// Can be called repeatedly, and after a Start that failed halfway. SIGTERM gets five seconds
// before SIGKILL, and resetting pid_ lets Start spawn again.
void DirewolfRig::Stop() {
    if (audioIn_ >= 0) close(audioIn_);
    audioIn_ = -1;
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const double end = MonotonicSeconds() + 5.0;
    while (ProcessRunning(pid_) && MonotonicSeconds() < end) usleep(20000);
    if (ProcessRunning(pid_)) kill(pid_, SIGKILL);
    Reap(pid_);
    pid_ = -1;
}

bool DirewolfRig::Running() const { return pid_ > 0 && ProcessRunning(pid_); }

double DirewolfRig::Play(const std::vector<std::string>& packets) {
    const std::string base = directory_ + "/" + name_ + "-play" + std::to_string(++plays_);
    {
        // The inner block closes the file, so that its text is flushed before gen_packets reads
        // it.
        std::ofstream text(base + ".txt");
        for (const std::string& packet : packets) text << packet << "\n";
    }
    CommandResult made = RunCommand({"gen_packets", "-o", base + ".wav", base + ".txt"}, true);
    if (made.status != 0) throw std::runtime_error("gen_packets failed: " + made.output);
    std::ifstream in(base + ".wav", std::ios::binary);
    std::string audio((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The WAV header is a few samples of noise to the demodulator; silence after the frames
    // lets it finish the last one. The time is taken when the frames' audio is in.
    Feed(audio.substr(44));
    const double fed = MonotonicSeconds();
    // At 44100 samples a second of 16-bit mono, 44100 zero bytes are 22050 samples, half a second.
    Feed(std::string(44100, '\0'));
    return fed;
}

// Without an open pipe, before Start or after Stop, the audio is dropped silently.
void DirewolfRig::Feed(const std::string& audio) {
    if (audioIn_ >= 0) WriteAll(audioIn_, audio);
}

std::string DirewolfRig::Log() const { return ReadFile(directory_ + "/" + name_ + ".log"); }

int DirewolfRig::LogCount(const std::string& text) const {
    const std::string log = Log();
    int count = 0;
    // Searching on from at + 1 counts overlapping matches too: "aa" occurs twice in "aaa".
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

// Counts from the top of the log, so earlier matches satisfy it at once; to await a new one, pass
// the present LogCount plus one.
bool DirewolfRig::WaitForLog(const std::string& text, double timeoutSeconds, int count) const {
    return WaitFor([&] { return LogCount(text) >= count; }, timeoutSeconds);
}

}  // namespace vtl::e2e
