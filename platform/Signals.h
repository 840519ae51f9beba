// The signals the program reacts to, turned into bytes on a pipe (the self-pipe), so that a
// wait in poll() wakes for them without a race: SIGTERM and SIGHUP ask for the orderly exit,
// SIGWINCH for a redraw, SIGCHLD ends the shell's wait. SIGPIPE is ignored: a vanished reader
// shows up as a write error instead.
//
// A signal handler can only reach process-wide state; that is the write end of the pipe of the
// watcher installed last. A watcher puts back the handlers it replaced when it goes.
#pragma once

#include <csignal>

namespace vtl {

class SignalWatcher {
public:
    SignalWatcher();
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // Readable when a signal has arrived since the last Collect().
    int WakeFd() const { return pipe_[0]; }

    struct Events {
        bool terminate = false;
        bool resize = false;
        bool child = false;
    };
    // Empties the pipe and tells what arrived since the last call; for when poll() found the
    // pipe readable.
    Events Collect();
    // Latched: once asked, the exit stays asked for. Costs nothing: the pipe is read only by
    // Collect.
    bool TerminationRequested() const { return terminate_; }

private:
    void Drain();

    int pipe_[2] = {-1, -1};
    int previousWakeFd_ = -1;
    Events pending_;
    bool terminate_ = false;
    struct sigaction previous_[6] = {};
};

}  // namespace vtl
