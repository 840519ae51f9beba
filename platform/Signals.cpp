/*
 * Installs one handler that writes the signal's number to a non-blocking pipe, and reads the
 * numbers back as flags outside the handler. Drain gathers them in pending_, which Collect hands
 * over and resets, while terminate_ stays set.
 */
#include "platform/Signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "util/Error.h"

namespace vtl {
namespace {

// SIGPIPE and SIGXFSZ (a file-size limit reached) are ignored: the write fails instead, and the
// program rides that out like a full disk.
constexpr int kWatched[] = {SIGTERM, SIGHUP, SIGWINCH, SIGCHLD, SIGPIPE, SIGXFSZ};

// The one process-wide item: where the handler writes.
std::atomic<int> wakeWriteFd{-1};
// A lock inside the handler could deadlock with the code it interrupted.
static_assert(std::atomic<int>::is_always_lock_free);

// Interrupted code may be about to read errno, so write() must not change it. If the pipe is full
// the byte is lost, but the wait wakes anyway.
extern "C" void OnSignal(int signalNumber) {
    const int savedErrno = errno;
    const int fd = wakeWriteFd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

SignalWatcher::SignalWatcher() {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        RaiseErrno(errno, "cannot create the signal pipe");
    }
    // Set before the handlers go in, so that the first signal already finds the pipe.
    previousWakeFd_ = wakeWriteFd.exchange(pipe_[1]);
    // previous_ has six places, one for each entry of kWatched, and has to grow with it.
    for (std::size_t i = 0; i < std::size(kWatched); ++i) {
        struct sigaction action {};
        const bool ignored = kWatched[i] == SIGPIPE || kWatched[i] == SIGXFSZ;
        action.sa_handler = ignored ? SIG_IGN : OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | (kWatched[i] == SIGCHLD ? SA_NOCLDSTOP : 0);
        sigaction(kWatched[i], &action, &previous_[i]);
    }
}

SignalWatcher::~SignalWatcher() {
    // The old handlers return before the pipe closes. Nested watchers must go in reverse order, or
    // an outdated descriptor and handlers are put back.
    for (std::size_t i = 0; i < std::size(kWatched); ++i) {
        sigaction(kWatched[i], &previous_[i], nullptr);
    }
    wakeWriteFd.store(previousWakeFd_);
    close(pipe_[0]);
    close(pipe_[1]);
}

SignalWatcher::Events SignalWatcher::Collect() {
    Drain();
    const Events events = pending_;
    pending_ = {};
    return events;
}

void SignalWatcher::Drain() {
    unsigned char bytes[64];
    ssize_t count;
    while ((count = read(pipe_[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            switch (bytes[i]) {
                case SIGTERM:
                case SIGHUP:
                    pending_.terminate = true;
                    terminate_ = true;
                    break;
                case SIGWINCH: pending_.resize = true; break;
                case SIGCHLD: pending_.child = true; break;
                default: break;
            }
        }
    }
}

}  // namespace vtl
