/*
 * Starts programs with fork and exec, waits for them and reads what Linux reports about processes
 * in /proc. RunCommand and ChildProcess both go through SpawnProcess, which leaves the caller's
 * own descriptors open, so each caller closes its copies afterwards. RunCommand drains a pipe to
 * end of file and then collects the exit status; ChildProcess sends output to files and is polled
 * through waitpid. Once a pid has been reaped the kernel may reuse the number, so reaped_ stops
 * ChildProcess from waiting on it or signalling it again.
 */
#include "e2e/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace vtl::e2e {

namespace {

// Our children must not think they run inside the developer's own tmux.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        if (text.starts_with("TMUX=") || text.starts_with("TMUX_PANE=")) continue;
        env.push_back(text);
    }
    return env;
}

// The pointers lead into the strings of `texts`, which must therefore outlive them unchanged; exec
// finds the end of the array by the closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

int OpenOrThrow(const std::string& path, int flags) {
    // O_CLOEXEC keeps this descriptor out of executed programs; the copies dup2 makes on 0, 1 and
    // 2 do not carry the flag and stay open.
    int fd = open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    return fd;
}

}  // namespace

// Everything the child needs is prepared before fork: after it only async-signal-safe calls.
pid_t SpawnProcess(std::vector<std::string> argv, int stdinFd, int stdoutFd, int stderrFd,
                   bool dieWithTest) {
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> envp = Pointers(env);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed: " + std::string(std::strerror(errno)));
    if (pid == 0) {
        if (dieWithTest) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the parent died between fork and prctl, no death signal would ever come; a
            // changed parent pid reveals that.
            if (getppid() != parent) _exit(127);
        }
        dup2(stdinFd, 0);
        dup2(stdoutFd, 1);
        dup2(stderrFd, 2);
        setpgid(0, 0);
        execvpe(args[0], args.data(), envp.data());
        // Reached only when exec failed. _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    return pid;
}

void Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

CommandResult RunCommand(const std::vector<std::string>& argv, bool withErrors) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    int devNull = OpenOrThrow("/dev/null", O_RDWR);
    pid_t pid = SpawnProcess(argv, devNull, out[1], withErrors ? out[1] : devNull, true);
    // While the parent held this write end, the read loop below would never see end of file.
    close(out[1]);
    close(devNull);
    CommandResult result;
    char buffer[4096];
    for (;;) {
        // End of file comes when the last holder of the write end closes it, so a grandchild that
        // keeps it open delays the return.
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& stdoutFile,
                           const std::string& stderrFile) {
    int in = OpenOrThrow("/dev/null", O_RDONLY);
    int out = OpenOrThrow(stdoutFile, O_WRONLY | O_CREAT | O_TRUNC);
    int err = OpenOrThrow(stderrFile, O_WRONLY | O_CREAT | O_TRUNC);
    pid_ = SpawnProcess(argv, in, out, err, true);
    close(in);
    close(out);
    close(err);
}

ChildProcess::~ChildProcess() { Stop(); }

bool ChildProcess::Running() {
    if (reaped_) return false;
    int status = 0;
    // WNOHANG returns 0 while the child still runs; getting its pid back means this very call has
    // reaped it.
    if (waitpid(pid_, &status, WNOHANG) == pid_) reaped_ = true;
    return !reaped_;
}

void ChildProcess::Stop(double graceSeconds) {
    if (!Running()) return;
    kill(pid_, SIGTERM);
    // Running() reaps the child as soon as it ends, so only the SIGKILL path needs Reap. Both
    // signals go to the child alone, not to its process group.
    if (!WaitFor([this] { return !Running(); }, graceSeconds)) {
        kill(pid_, SIGKILL);
        Reap(pid_);
        reaped_ = true;
    }
}

bool WaitFor(const std::function<bool()>& done, double timeoutSeconds) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        // Checked before the deadline, so `done` runs at least once even with a timeout of 0.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        poll(nullptr, 0, 20);
    }
}

bool ProcessRunning(pid_t pid) {
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name stands in parentheses and may itself contain ")" or blanks, hence the
    // search from the end: in "12 (a) b) S 1" the state S is two places after the last one. A
    // process that is gone reads as empty text and counts as not running.
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) return false;
    char state = stat[close + 2];
    return state != 'Z' && state != 'X';
}

std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::vector<pid_t> children;
    std::error_code ec;
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    // The kernel lists children under the thread that created them, so all threads are visited.
    // With `ec`, a pid that is gone gives an empty list instead of an exception.
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "children");
        pid_t child = 0;
        while (in >> child) children.push_back(child);
    }
    return children;
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vtl::e2e
