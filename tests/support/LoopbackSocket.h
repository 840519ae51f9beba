// Sockets on 127.0.0.1 for peers and stand-ins that never leave the machine; where the kernel
// picks the port, no two tests running at once can want the same one.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace vtl::test {

// 127.0.0.1 at `port`; 0 lets bind choose.
inline sockaddr_in LoopbackAddress(int port = 0) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

struct LoopbackSocket {
    int fd = -1;
    int port = 0;
};

// A socket of `type` (SOCK_STREAM, SOCK_DGRAM) bound to the loopback; the caller closes it.
inline LoopbackSocket BindLoopback(int type) {
    LoopbackSocket bound;
    bound.fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress();
    bind(bound.fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(bound.fd, reinterpret_cast<sockaddr*>(&address), &length);
    bound.port = ntohs(address.sin_port);
    return bound;
}

// A TCP listener on the loopback; the caller accepts on it and closes it.
inline LoopbackSocket ListenOnLoopback(int backlog) {
    const LoopbackSocket listener = BindLoopback(SOCK_STREAM);
    listen(listener.fd, backlog);
    return listener;
}

// A port of `type` in the system's ephemeral range that nobody uses just now (another may take
// it before the caller binds it).
inline int FreeEphemeralPort(int type) {
    const LoopbackSocket bound = BindLoopback(type);
    close(bound.fd);
    return bound.port;
}

}  // namespace vtl::test
