/*
 * Binds a non-blocking UDP socket in the constructor and turns each datagram into one line of
 * text. The caller polls the descriptor that PollFd gives and passes the resulting events to
 * Service, which reads, tidies and feeds lines_, from where TakeLine hands them out. No timer is
 * involved, so the deadline is infinite.
 */
#include "platform/UdpDatagramFeed.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "util/Error.h"

namespace vtl {

UdpDatagramFeed::UdpDatagramFeed(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    // With an empty host the lookup gets a null name, and this flag makes it return the wildcard
    // address.
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int rc = getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found);
    if (rc != 0)
        RaiseError(err::DeviceUnavailable, "udp://" + host + ":" + service + ": " + gai_strerror(rc));
    int lastErrno = 0;
    // The first address that binds ends the loop through fd_.
    for (addrinfo* a = found; a != nullptr && fd_ < 0; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (bind(fd, a->ai_addr, a->ai_addrlen) == 0) {
            fd_ = fd;
            sockaddr_storage bound{};
            socklen_t length = sizeof bound;
            // Port 0 lets the system choose, so the real port is read back.
            if (getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
                boundPort_ = ntohs(bound.ss_family == AF_INET6
                                       ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                       : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
        } else {
            lastErrno = errno;
            close(fd);
        }
    }
    freeaddrinfo(found);
    if (fd_ < 0)
        RaiseError(err::DeviceUnavailable,
                   "udp://" + host + ":" + service + ": " + std::strerror(lastErrno));
}

UdpDatagramFeed::~UdpDatagramFeed() {
    if (fd_ >= 0) close(fd_);
}

int UdpDatagramFeed::PollFd(double, short& events) {
    events = POLLIN;
    return fd_;
}

double UdpDatagramFeed::NextDeadline() const { return std::numeric_limits<double>::infinity(); }

bool UdpDatagramFeed::Service(short revents, double) {
    if ((revents & POLLIN) == 0) return false;
    char bytes[LineAssembler::MaxLine];
    // Datagrams beyond the bound stay queued and keep the socket readable for the next poll.
    for (int i = 0; i < DatagramsPerService; ++i) {
        const ssize_t count = recv(fd_, bytes, sizeof bytes, 0);
        // An empty queue gives -1 here instead of blocking.
        if (count < 0) break;
        std::string_view datagram(bytes, static_cast<std::size_t>(count));
        // "abc\r\n" becomes "abc"; otherwise the loop below would leave two trailing spaces.
        while (!datagram.empty() && (datagram.back() == '\n' || datagram.back() == '\r'))
            datagram.remove_suffix(1);
        // A datagram is one line: line ends inside it would split it.
        std::string line(datagram);
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        lines_.Feed(line);
        lines_.Feed("\n");
    }
    // Also true for lines left from an earlier call.
    return lines_.HasLine();
}

}  // namespace vtl
