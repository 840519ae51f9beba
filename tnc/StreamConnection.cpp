/*
 * Drives one non-blocking byte stream, a TCP socket or a raw serial line, through its states each
 * time the caller hands Service the poll result and the time. Service dials, completes a connect,
 * reads or flushes according to the state, and tells the caller what happened through an Outcome.
 * A failed or lost link goes through Drop, which also sets the time of the next attempt. Send may
 * be called between waits; what it cannot write stays in the buffer that Service flushes later.
 */
#include "tnc/StreamConnection.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/PosixSerialPort.h"
#include "util/Error.h"

namespace vtl {

namespace {

std::string Reason(int errnoValue) { return std::strerror(errnoValue); }

int OpenSerialLine(const std::string& device, long baud) {
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    termios settings{};
    if (tcgetattr(fd, &settings) == 0) {
        cfmakeraw(&settings);
        // Binary frames may hold the bytes 17 and 19, which software flow control would swallow as
        // XON and XOFF.
        settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
        settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
        settings.c_cflag |= CS8 | CLOCAL | CREAD;
        const speed_t speed = SerialSpeedConstant(baud);
        cfsetispeed(&settings, speed);
        cfsetospeed(&settings, speed);
        tcsetattr(fd, TCSANOW, &settings);
    }
    return fd;
}

}  // namespace

StreamConnection::StreamConnection(TncAddress address, long baud)
    : address_(std::move(address)), baud_(baud) {
    if (!address_.device.empty()) {
        SerialSpeedConstant(baud_);  // raises for a speed the line cannot have
        return;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(address_.host.c_str(), address_.port.c_str(), &hints, &found);
    if (status != 0 || found == nullptr) {
        RaiseError(err::DeviceUnavailable, "cannot find the TNC's host " + address_.host + ": " +
                                               gai_strerror(status));
    }
    // Only the first address found is kept, copied before the list is freed; later attempts use
    // this copy without a new lookup.
    std::memcpy(&peer_, found->ai_addr, found->ai_addrlen);
    peerLength_ = found->ai_addrlen;
    freeaddrinfo(found);
}

StreamConnection::~StreamConnection() {
    if (fd_ >= 0) close(fd_);
}

int StreamConnection::PollFd(short& events) const {
    events = 0;
    if (state_ == State::Connecting) events = POLLOUT;
    // POLLOUT is asked for only while bytes are pending: an idle link is nearly always writable,
    // so the wait would otherwise return at once, over and over.
    if (state_ == State::Up) events = static_cast<short>(POLLIN | (pending_.empty() ? 0 : POLLOUT));
    return state_ == State::Down ? -1 : fd_;
}

// Pending bytes are discarded so that a new link does not begin in the middle of an old frame.
// Bytes already in outcome.received stay there for the caller. Dropped at 100.0, the link is tried
// again from 105.0.
void StreamConnection::Drop(const std::string& why, double now, Outcome& outcome) {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    pending_.clear();
    state_ = State::Down;
    deadline_ = now + RetryDelay;
    outcome.wentDown = true;
    outcome.why = why;
}

void StreamConnection::Attempt(double now, Outcome& outcome) {
    if (!address_.device.empty()) {
        fd_ = OpenSerialLine(address_.device, baud_);
        if (fd_ < 0) return Drop("cannot open " + address_.device + ": " + Reason(errno), now, outcome);
        state_ = State::Up;
        outcome.cameUp = true;
        return;
    }
    fd_ = socket(peer_.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return Drop(Reason(errno), now, outcome);
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // each frame at once
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&peer_), peerLength_) == 0) {
        state_ = State::Up;
        outcome.cameUp = true;
        return;
    }
    // EINPROGRESS is the normal answer of a non-blocking connect. For other errors the reason text
    // is built before Drop runs, so its close cannot change errno first.
    if (errno != EINPROGRESS) return Drop(Reason(errno), now, outcome);
    state_ = State::Connecting;
    deadline_ = now + ConnectTimeout;
}

StreamConnection::Outcome StreamConnection::Service(short revents, double now) {
    Outcome outcome;
    switch (state_) {
    case State::Down:
        if (now >= deadline_) Attempt(now, outcome);
        break;
    case State::Connecting:
        if (revents != 0) {
            int error = 0;
            socklen_t length = sizeof error;
            // Readiness only says that the connect has finished; SO_ERROR says whether it
            // succeeded.
            getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error != 0) {
                Drop(Reason(error), now, outcome);
            } else {
                state_ = State::Up;
                outcome.cameUp = true;
            }
        } else if (now >= deadline_) {
            Drop("no answer within " + std::to_string(static_cast<int>(ConnectTimeout)) + " s",
                 now, outcome);
        }
        break;
    case State::Up:
        if (revents & (POLLIN | POLLHUP | POLLERR)) Read(outcome, now);
        // Read may just have dropped the link, so the state is tested again before writing.
        if (state_ == State::Up && !pending_.empty()) Flush(outcome, now);
        break;
    }
    return outcome;
}

void StreamConnection::Read(Outcome& outcome, double now) {
    char chunk[ReadLimit];
    for (;;) {
        const ssize_t count = read(fd_, chunk, sizeof chunk);
        if (count > 0) {
            outcome.received.append(chunk, static_cast<std::size_t>(count));
            // One chunk per call is enough: unread bytes keep the descriptor readable, so the next
            // poll returns for them.
            return;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        return Drop(count == 0 ? "closed by the TNC" : Reason(errno), now, outcome);
    }
}

void StreamConnection::Send(std::string_view bytes) {
    if (state_ != State::Up) return;
    pending_.append(bytes);
    Outcome ignored;
    // The time -1.0 forbids Flush to drop the link, because this Outcome is thrown away and the
    // caller would not learn of the loss.
    Flush(ignored, -1.0);
}

void StreamConnection::Flush(Outcome& outcome, double now) {
    while (!pending_.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which by default ends the process. A serial line is no socket and needs write.
        const ssize_t count = address_.device.empty()
                                  ? send(fd_, pending_.data(), pending_.size(), MSG_NOSIGNAL)
                                  : write(fd_, pending_.data(), pending_.size());
        if (count > 0) {
            pending_.erase(0, static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        // Leaves the loop rather than the method, so a full kernel buffer still reaches the size
        // check below.
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // A failed write is noticed by the next read or the next Service.
        if (now >= 0) Drop(Reason(errno), now, outcome);
        return;
    }
    if (pending_.size() > MaxPendingWrite && now >= 0)
        Drop("the TNC takes nothing", now, outcome);
}

}  // namespace vtl
