#include "sim/NetFlood.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "sim/SimError.h"
#include "sim/TncFlood.h"
#include "tnc/AgwFrame.h"
#include "tnc/Ax25Frame.h"
#include "tnc/KissFraming.h"

namespace vtl {

namespace {

// The TNC flood's line "SRC>DEST:info" as a UI frame.
std::string FrameOfLine(long number) {
    std::string line = TncFlood::Line(number);
    line.pop_back();  // its CR
    const std::size_t arrow = line.find('>');
    const std::size_t colon = line.find(':');
    const auto source = ParseAx25Address(line.substr(0, arrow));
    const auto destination = ParseAx25Address(line.substr(arrow + 1, colon - arrow - 1));
    if (!source || !destination) throw SimError("bad flood line " + line);
    return EncodeAx25Frame(MakeUiFrame(*source, *destination, {}, line.substr(colon + 1)));
}

}  // namespace

std::string NetFloodPattern(const std::string& kind) {
    std::string bytes;
    if (kind == "agw" || kind == "kiss") {
        for (long n = 0; n < FloodSenders; ++n) {
            if (kind == "kiss") {
                bytes += EncodeKissFrame({0, KissDataFrame, FrameOfLine(n)});
                continue;
            }
            AgwFrame frame;
            frame.kind = 'K';
            frame.data = std::string(1, '\0') + FrameOfLine(n);
            bytes += EncodeAgwFrame(frame);
        }
    } else if (kind == "kiss-long") {
        bytes = EncodeKissFrame({0, KissDataFrame, std::string(65536, 'A')});
    } else if (kind == "fend") {
        bytes.assign(65536, static_cast<char>(KissFend));
    } else if (kind != "flap") {
        throw SimError("--serve: give agw, kiss, kiss-long, fend or flap");
    }
    return bytes;
}

void RunNetFlood(const std::string& kind, int port) {
    const std::string pattern = NetFloodPattern(kind);
    signal(SIGPIPE, SIG_IGN);
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 4) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw SimError(std::string("cannot listen: ") + std::strerror(errno));
    }
    std::cout << ntohs(address.sin_port) << std::endl;
    for (;;) {
        const int peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) continue;
        // Blocking writes: as fast as the program reads, and no faster.
        while (!pattern.empty() && send(peer, pattern.data(), pattern.size(), MSG_NOSIGNAL) > 0) {
        }
        close(peer);
    }
}

}  // namespace vtl
