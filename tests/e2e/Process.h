// Processes the end-to-end rig starts: short commands run to their end, and children that live
// for one case and are always stopped and reaped, however the case ends.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace vtl::e2e {

struct CommandResult {
    int status = -1;  // exit status, or -1 when the command did not exit normally
    std::string output;
};

// Runs `argv` (looked up in PATH) to its end and gathers what it wrote on standard output, and
// on standard error too when `withErrors`.
CommandResult RunCommand(const std::vector<std::string>& argv, bool withErrors = false);

// Starts `argv` (looked up in PATH) on the given descriptors in a process group of its own.
// `dieWithTest`: killed when the test process dies.
pid_t SpawnProcess(std::vector<std::string> argv, int stdinFd, int stdoutFd, int stderrFd,
                   bool dieWithTest);
void Reap(pid_t pid);

// A child of the test process. Its standard output and error go to files (so that it can never
// block on a full pipe); it is killed when the test process dies.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::string& stdoutFile,
                 const std::string& stderrFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running();
    // SIGTERM, then SIGKILL when it has not ended within `graceSeconds`; reaps it.
    void Stop(double graceSeconds = 2.0);

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

// Checks `done` every 20 ms until it holds or `timeoutSeconds` have passed.
bool WaitFor(const std::function<bool()>& done, double timeoutSeconds);

// A process that exists and has not ended (a zombie has ended).
bool ProcessRunning(pid_t pid);
std::vector<pid_t> ChildrenOf(pid_t pid);

std::string ReadFile(const std::string& path);

}  // namespace vtl::e2e
