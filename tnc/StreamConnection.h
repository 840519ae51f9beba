// The byte stream to a network TNC: a TCP connection, or a serial line for KISS. It never
// blocks; the wait watches its descriptor and its one timer.
//
//   Down --timer--> Connecting --writable, no error--> Up --closed, error--> Down
//                        |  refused, failed, no answer in ConnectTimeout s     (timer: now +
//                        +------------------------------------------> Down      RetryDelay)
//
// A serial line has no Connecting: it is Up as soon as the device opens.
#pragma once

#include <netdb.h>
#include <sys/socket.h>

#include <string>
#include <string_view>

#include "tnc/TncAddress.h"

namespace vtl {

class StreamConnection {
public:
    static constexpr double ConnectTimeout = 5.0;
    static constexpr double RetryDelay = 5.0;
    // More than this waiting to be written: the TNC is taking nothing; start again.
    static constexpr std::size_t MaxPendingWrite = 1 << 20;
    // Read at most this much at a time: a peer that sends faster than the program reads must
    // not fill its memory, nor keep it from its keys.
    static constexpr std::size_t ReadLimit = 4096;

    // Finds the host's address now (raises 68 when there is none); the first attempt to
    // connect is made at the first Service.
    StreamConnection(TncAddress address, long baud);
    ~StreamConnection();
    StreamConnection(const StreamConnection&) = delete;
    StreamConnection& operator=(const StreamConnection&) = delete;

    enum class State { Down, Connecting, Up };
    State CurrentState() const { return state_; }
    bool Up() const { return state_ == State::Up; }

    int PollFd(short& events) const;
    double NextDeadline() const { return state_ == State::Up ? 1e300 : deadline_; }

    struct Outcome {
        bool cameUp = false;
        bool wentDown = false;   // an attempt failed or the link was lost
        std::string why;         // for wentDown
        std::string received;  // at most ReadLimit bytes
    };
    // Moves the connection on: after poll() (revents of its descriptor) or when its time came.
    Outcome Service(short revents, double now);
    // Queues bytes and writes what the link takes at once; nothing while not Up.
    void Send(std::string_view bytes);
    // Gives the link up (a stream that lost its place); the next attempt after RetryDelay.
    void Drop(const std::string& why, double now, Outcome& outcome);

private:
    void Attempt(double now, Outcome& outcome);
    void Flush(Outcome& outcome, double now);
    void Read(Outcome& outcome, double now);

    TncAddress address_;
    long baud_;
    sockaddr_storage peer_{};
    socklen_t peerLength_ = 0;
    int fd_ = -1;
    State state_ = State::Down;
    double deadline_ = 0.0;  // Down: next attempt; Connecting: give up
    std::string pending_;
    std::string writeError_;
};

}  // namespace vtl
