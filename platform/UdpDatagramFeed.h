// UDP datagrams received on HOST:PORT as a LineFeed, one line each (rtl_433's syslog output).
// The socket is read only when readable, a few datagrams at a time; a datagram longer than a
// line may be is cut off by the system and refused by its reader.
#pragma once

#include <string>

#include "platform/LineAssembler.h"
#include "platform/LineFeed.h"
#include "platform/PollSource.h"

namespace vtl {

class UdpDatagramFeed : public LineFeed, public PollSource {
public:
    static constexpr int DatagramsPerService = 16;

    // Raises 68 when the address cannot be found or bound.
    UdpDatagramFeed(const std::string& host, int port);
    ~UdpDatagramFeed() override;
    UdpDatagramFeed(const UdpDatagramFeed&) = delete;
    UdpDatagramFeed& operator=(const UdpDatagramFeed&) = delete;

    std::optional<std::string> TakeLine() override { return lines_.TakeLine(); }
    std::optional<LineFeedEvent> TakeEvent() override { return std::nullopt; }
    bool Down() const override { return fd_ < 0; }
    long OverlongLines() const override { return lines_.Overlong(); }

    int PollFd(double now, short& events) override;
    double NextDeadline() const override;
    bool Service(short revents, double now) override;

    int BoundPort() const { return boundPort_; }

private:
    int fd_ = -1;
    int boundPort_ = 0;
    LineAssembler lines_;
};

}  // namespace vtl
