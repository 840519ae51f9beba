/*
 * Steps one outgoing TCP connection through lookup, connect and data transfer without blocking its
 * owner. The constructor starts the work; after that WatchNow names the descriptor to wait for,
 * and OnReady sends the wakeup to the right step according to lookupFd_ and state_. The lookup
 * fills addresses_, which ConnectNext uses up through nextAddress_, so a refused attempt goes on
 * with the following entry. Received bytes gather in in_ for TakeLine, and unsent ones stay in
 * out_ until Flush gets them into the socket.
 */
#include "platform/PosixTcpConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vtl {
namespace {

NetFailure FailureOf(int errnoValue) {
    switch (errnoValue) {
        case ECONNREFUSED: return NetFailure::Refused;
        case ENETUNREACH:
        case EHOSTUNREACH:
        case EADDRNOTAVAIL:
        case ENETDOWN:
        case EHOSTDOWN: return NetFailure::NoRoute;
        default: return NetFailure::Other;
    }
}

// inet_pton accepts only address literals and asks no resolver, so this cannot block. length
// becomes the size of the family's own structure, which connect() expects, not that of
// sockaddr_storage.
bool NumericAddress(const std::string& host, int port, sockaddr_storage& out, socklen_t& length) {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof(sockaddr_in);
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof(sockaddr_in6);
        return true;
    }
    return false;
}

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The child's whole life: look the name up, write what was found, end. Each address goes as
// one byte of length and its bytes; a failure as a zero byte and the resolver's words.
[[noreturn]] void LookUpInChild(const std::string& host, int port, int out) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type getaddrinfo lists an address once per protocol, and ConnectNext would
    // try it several times.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    std::string bytes;
    if (status != 0) {
        bytes = std::string(1, '\0') + gai_strerror(status);
    } else {
        for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
            // A length of zero would read as the failure mark, and the upper bound, 128 on Linux,
            // also keeps the length within its one byte.
            if (a->ai_addrlen == 0 || a->ai_addrlen > sizeof(sockaddr_storage)) continue;
            bytes += static_cast<char>(a->ai_addrlen);
            bytes.append(reinterpret_cast<const char*>(a->ai_addr), a->ai_addrlen);
        }
        freeaddrinfo(found);
        if (bytes.empty()) bytes = std::string(1, '\0') + "no address for this name";
    }
    WriteAll(out, bytes);
    // _exit skips the exit handlers and stdio buffers copied by fork; they belong to the parent,
    // and exit() would run or flush them a second time.
    _exit(0);
}

}  // namespace

// Network trouble met in here shows up as NetState::Failed and not as an exception, so the owner
// has to look at State() even on a new object.
PosixTcpConnection::PosixTcpConnection(std::string host, int port)
    : host_(std::move(host)), port_(port) {
    Address address;
    if (NumericAddress(host_, port_, address.bytes, address.length)) {
        addresses_.push_back(address);
        ConnectNext(0);
    } else {
        StartLookup();
    }
}

PosixTcpConnection::~PosixTcpConnection() {
    EndLookup();
    if (fd_ >= 0) close(fd_);
}

void PosixTcpConnection::StartLookup() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        Fail(NetFailure::Other, std::strerror(errno));
        return;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        LookUpInChild(host_, port_, pipeFds[1]);
    }
    // Saved at once, because close() may overwrite errno.
    const int forkErrno = errno;
    // read() reports the end of the pipe only when no write end is open, and ReadLookup takes that
    // end as the sign of a complete answer. With this copy open the lookup would never finish.
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        Fail(NetFailure::Other, std::strerror(forkErrno));
        return;
    }
    lookupPid_ = child;
    lookupFd_ = pipeFds[0];
    // Only the read end stops blocking. The child's end keeps blocking, as WriteAll needs: it
    // gives up on EAGAIN.
    fcntl(lookupFd_, F_SETFL, O_NONBLOCK);
}

// May run again after a finished lookup, as it does from the destructor: both members are back at
// -1 by then. A pid kept after waitpid could belong to another process by the next kill.
void PosixTcpConnection::EndLookup() {
    if (lookupFd_ >= 0) close(lookupFd_);
    lookupFd_ = -1;
    if (lookupPid_ > 0) {
        // Done or not, the child has nothing more to give; it must not linger as a zombie.
        kill(lookupPid_, SIGKILL);
        while (waitpid(lookupPid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    lookupPid_ = -1;
}

// Returns false while the answer is incomplete and keeps the part read so far in lookupBytes_;
// parsing waits for the end of the pipe. True means the lookup is over, whether it failed or led
// to a connect.
bool PosixTcpConnection::ReadLookup() {
    char chunk[512];
    for (;;) {
        const ssize_t n = read(lookupFd_, chunk, sizeof chunk);
        if (n > 0) {
            lookupBytes_.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return false;
        break;  // the end: the child has written everything
    }
    EndLookup();
    if (lookupBytes_.empty() || lookupBytes_[0] == '\0') {
        Fail(NetFailure::NoRoute, lookupBytes_.empty() ? "name lookup failed"
                                                       : "name lookup: " + lookupBytes_.substr(1));
        return true;
    }
    for (std::size_t at = 0; at < lookupBytes_.size();) {
        const auto length = static_cast<unsigned char>(lookupBytes_[at]);
        // A record cut short ends the parse, and the whole ones before it are still used. Two IPv4
        // records of 16 bytes make 34 bytes, with at going 0, 17, 34; had only 30 arrived, the
        // second would fail the test, as 34 > 30.
        if (at + 1 + length > lookupBytes_.size() || length > sizeof(sockaddr_storage)) break;
        Address address;
        std::memcpy(&address.bytes, lookupBytes_.data() + at + 1, length);
        address.length = length;
        addresses_.push_back(address);
        at += 1 + length;
    }
    ConnectNext(0);
    return true;
}

// lastErrno brings in the error of the attempt before, 0 for none, so that when no address is left
// the failure tells why the last one did not connect.
void PosixTcpConnection::ConnectNext(int lastErrno) {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    while (nextAddress_ < addresses_.size()) {
        const Address& address = addresses_[nextAddress_++];
        fd_ = socket(address.bytes.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            lastErrno = errno;
            continue;
        }
        if (connect(fd_, reinterpret_cast<const sockaddr*>(&address.bytes), address.length) == 0) {
            state_ = NetState::Open;
            Flush();
            return;
        }
        // An interrupted connect() goes on in the background just as one in progress does, so it
        // is not called again. state_ stays Connecting.
        if (errno == EINPROGRESS || errno == EINTR) return;  // poll() tells the outcome
        lastErrno = errno;
        close(fd_);
        fd_ = -1;
    }
    if (lastErrno == 0) lastErrno = EHOSTUNREACH;
    Fail(FailureOf(lastErrno), std::strerror(lastErrno));
}

bool PosixTcpConnection::FinishConnect() {
    int error = 0;
    socklen_t length = sizeof error;
    // Being writable says only that the attempt has ended; SO_ERROR says how.
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error == EINPROGRESS) return false;
    if (error != 0) {
        ConnectNext(error);
        // ConnectNext may have begun another attempt, and then there is nothing for the owner to
        // look at yet.
        return state_ != NetState::Connecting;
    }
    state_ = NetState::Open;
    Flush();
    return true;
}

void PosixTcpConnection::Fail(NetFailure failure, std::string text) {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    state_ = NetState::Failed;
    failure_ = failure;
    failureText_ = std::move(text);
}

bool PosixTcpConnection::ReadSome() {
    char chunk[4096];
    bool progress = false;
    for (;;) {
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n > 0) {
            // The socket is drained even when in_ is full, and the surplus is dropped: with 65000
            // bytes held and 1000 arriving, 536 are kept.
            const std::size_t room = ReceiveLimit > in_.size() ? ReceiveLimit - in_.size() : 0;
            in_.append(chunk, std::min(room, static_cast<std::size_t>(n)));
            progress = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return progress;
        // The end from the far side, or a reset: either way nothing more comes.
        state_ = NetState::Closed;
        // Nothing more can be sent, and emptying out_ lets AllSent() turn true for an owner that
        // waits for it.
        out_.clear();
        return true;
    }
}

void PosixTcpConnection::Flush() {
    while (state_ == NetState::Open && !out_.empty()) {
        const ssize_t n = send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
        if (n > 0) {
            out_.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        state_ = NetState::Closed;  // the far end is gone
        out_.clear();
        return;
    }
    // Reached only with out_ empty, so the end of sending follows the last byte. Receiving goes on
    // after it.
    if (state_ == NetState::Open && finishWanted_ && !finished_) {
        shutdown(fd_, SHUT_WR);
        finished_ = true;
    }
}

std::optional<std::string> PosixTcpConnection::TakeLine() {
    return TakeNetLine(in_, state_ == NetState::Closed);
}

void PosixTcpConnection::Write(std::string_view bytes) {
    if (state_ != NetState::Open) return;
    out_.append(bytes);
    Flush();
}

// Before the connection is open this only records the wish; the Flush that follows the opening
// carries it out.
void PosixTcpConnection::FinishSending() {
    finishWanted_ = true;
    Flush();
}

PosixTcpConnection::Watch PosixTcpConnection::WatchNow() const {
    if (lookupFd_ >= 0) return {lookupFd_, POLLIN};
    if (fd_ < 0) return {};
    if (state_ == NetState::Connecting) return {fd_, POLLOUT};
    // A socket at its end stays readable, so watching it would make poll() return at once each
    // time.
    if (state_ != NetState::Open) return {};
    return {fd_, static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT))};
}

bool PosixTcpConnection::OnReady(short revents) {
    if (revents == 0) return false;
    // Tested before state_, which is Connecting during the lookup as well.
    if (lookupFd_ >= 0) return ReadLookup();
    if (state_ == NetState::Connecting) return FinishConnect();
    if (state_ != NetState::Open) return false;
    if ((revents & POLLOUT) != 0) Flush();
    // Reads without asking for POLLIN, since poll() also reports POLLHUP and POLLERR unasked, and
    // recv() then tells what happened.
    return ReadSome();
}

}  // namespace vtl
