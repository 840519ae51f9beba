// A TCP connection on a non-blocking socket. A host name is looked up by a short-lived child
// process that writes the addresses to a pipe (the system's resolver only blocks), so that
// even the lookup is one more descriptor in the platform's poll(); an address is used as it
// is. The addresses are tried in turn until one connects.
#pragma once

#include <sys/socket.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/NetConnection.h"

namespace vtl {

class PosixTcpConnection : public NetConnection {
public:
    PosixTcpConnection(std::string host, int port);
    ~PosixTcpConnection() override;
    PosixTcpConnection(const PosixTcpConnection&) = delete;
    PosixTcpConnection& operator=(const PosixTcpConnection&) = delete;

    NetState State() override { return state_; }
    NetFailure Failure() const override { return failure_; }
    const std::string& FailureText() const override { return failureText_; }
    std::optional<std::string> TakeLine() override;
    bool HasLine() const override { return HasNetLine(in_, state_ == NetState::Closed); }
    void Write(std::string_view bytes) override;
    void FinishSending() override;
    bool AllSent() override { return out_.empty(); }

    // For the platform's wait: what to watch now (fd -1: nothing) and what to do when poll()
    // reports it; true when the connection made progress the owner should look at.
    struct Watch {
        int fd = -1;
        short events = 0;
    };
    Watch WatchNow() const;
    bool OnReady(short revents);

    // More than this from the far end, unread, is dropped.
    static constexpr std::size_t ReceiveLimit = 65536;

private:
    struct Address {
        sockaddr_storage bytes{};
        socklen_t length = 0;
    };
    void StartLookup();
    bool ReadLookup();
    void EndLookup();
    void ConnectNext(int lastErrno);
    bool FinishConnect();
    bool ReadSome();
    void Flush();
    void Fail(NetFailure failure, std::string text);

    std::string host_;
    int port_;
    NetState state_ = NetState::Connecting;
    NetFailure failure_ = NetFailure::None;
    std::string failureText_;
    pid_t lookupPid_ = -1;
    int lookupFd_ = -1;
    std::string lookupBytes_;
    std::vector<Address> addresses_;
    std::size_t nextAddress_ = 0;
    int fd_ = -1;
    std::string in_;
    std::string out_;
    bool finishWanted_ = false;
    bool finished_ = false;
};

}  // namespace vtl
