/*
 * Runs a shell command as a child, cuts its standard output into lines and starts it again after
 * it ends. Service does the work: it reads the pipe, collects the child once the output has ended,
 * and calls Start when the delay has passed. PollFd and NextDeadline give what to wait for before
 * the next Service; starts, failures and ends queue up for TakeEvent.
 */
#include "platform/ChildProcessFeed.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

extern char** environ;

namespace vtl {

namespace {
constexpr double Never = std::numeric_limits<double>::infinity();
constexpr double CollectRetry = 0.2;  // the output ended; the child is about to be gone
}  // namespace

ChildProcessFeed::ChildProcessFeed(std::string command, std::string stderrPath,
                                   std::string label, double now)
    : command_(std::move(command)),
      stderrPath_(std::move(stderrPath)),
      label_(std::move(label)),
      restartAt_(Never),
      collectAt_(Never) {
    if (!Start(now)) restartAt_ = now + backoff_;
}

ChildProcessFeed::~ChildProcessFeed() {
    if (fd_ >= 0) close(fd_);
    if (pid_ < 0) return;
    // The negative id signals the whole process group, which Start made with the child as its
    // leader.
    kill(-pid_, SIGTERM);
    // A child that will not end is killed; the wait is short and bounded.
    for (int i = 0; i < 50; ++i) {
        // At most 50 waits of 20 ms, about one second.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
        usleep(20000);
    }
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

void ChildProcessFeed::Push(LineFeedEvent::Kind kind, std::string text) {
    events_.push_back({kind, std::move(text)});
}

std::optional<LineFeedEvent> ChildProcessFeed::TakeEvent() {
    if (events_.empty()) return std::nullopt;
    LineFeedEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
}

bool ChildProcessFeed::Start(double now) {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of started programs; the copy made on the child's
    // standard output stays open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        Push(LineFeedEvent::Kind::Failed, label_ + " cannot start: " + std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, stderrPath_.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Its own process group: keys at the terminal never signal it, and the end reaches the
    // shell's children too. The signals this program handles are the child's defaults again.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGWINCH, SIGXFSZ})
        sigaddset(&defaults, s);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    const char* argv[] = {"/bin/sh", "-c", command_.c_str(), nullptr};
    pid_t child = -1;
    const int rc = posix_spawn(&child, "/bin/sh", &files, &attributes, const_cast<char**>(argv),
                               environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    // The child must hold the only write end, or read would never report the end of the output.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        Push(LineFeedEvent::Kind::Failed, label_ + " cannot start: " + std::strerror(rc));
        return false;
    }
    // Non-blocking, so a read with nothing to give returns EAGAIN instead of stalling the caller.
    fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    fd_ = pipeFds[0];
    pid_ = child;
    startedAt_ = now;
    if (starts_++ > 0) Push(LineFeedEvent::Kind::Started, label_ + " started again");
    return true;
}

// True when the child was collected.
bool ChildProcessFeed::Collect(double now) {
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) != pid_) {
        collectAt_ = now + CollectRetry;
        return false;
    }
    collectAt_ = Never;
    pid_ = -1;
    // A child ended by a signal gives 128 plus its number, as shells do: SIGTERM (15) becomes 143.
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    std::string text = label_ + " ended (status " + std::to_string(status) + ")";
    if (status == 127) text += ": not found, see its log";
    Push(LineFeedEvent::Kind::Ended, text);
    // A run of at least SteadyRun resets the delay; shorter runs wait b, 2b, 4b and so on, up to
    // LastBackoff.
    backoff_ = now - startedAt_ >= SteadyRun ? FirstBackoff : backoff_;
    restartAt_ = now + backoff_;
    backoff_ = std::min(backoff_ * 2, LastBackoff);
    return true;
}

int ChildProcessFeed::PollFd(double, short& events) {
    events = POLLIN;
    // Between runs this is -1, which poll skips.
    return fd_;
}

// A time that is not set is infinity, so the minimum passes over it.
double ChildProcessFeed::NextDeadline() const { return std::min(restartAt_, collectAt_); }

bool ChildProcessFeed::Service(short revents, double now) {
    bool arrived = false;
    if (fd_ >= 0 && (revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        char bytes[ReadChunk];
        const ssize_t count = read(fd_, bytes, sizeof bytes);
        if (count > 0) {
            lines_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
            arrived = lines_.HasLine();
        } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            close(fd_);
            fd_ = -1;
            // The output may stop without a line end; finishing comes before HasLine so that the
            // last text counts.
            lines_.Finish();
            arrived = Collect(now) || lines_.HasLine();
        }
    }
    // Collect stands left of || so that it runs even when something has already arrived.
    if (fd_ < 0 && pid_ >= 0 && now >= collectAt_) arrived = Collect(now) || arrived;
    if (pid_ < 0 && now >= restartAt_) {
        // Cleared first, so after a good start no restart is pending while the child runs.
        restartAt_ = Never;
        if (!Start(now)) {
            restartAt_ = now + backoff_;
            backoff_ = std::min(backoff_ * 2, LastBackoff);
        }
        arrived = true;
    }
    return arrived;
}

}  // namespace vtl
