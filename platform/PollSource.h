// Something besides the keyboard and the serial devices that a wait must watch: a descriptor
// (or none for now) and a time at which it wants to be looked at even if nothing arrived.
// The network TNC is one: a socket that connects, reads and writes, and a reconnect timer.
#pragma once

namespace vtl {

class PollSource {
public:
    virtual ~PollSource() = default;
    // The descriptor to watch at `now` and the poll() events wanted; -1 for none.
    virtual int PollFd(double now, short& events) = 0;
    // The monotonic time of its next timer; infinity for none.
    virtual double NextDeadline() const = 0;
    // Called after poll() with what happened on the descriptor (0 when only its time came).
    // True when input for the program arrived, which ends the wait.
    virtual bool Service(short revents, double now) = 0;
};

}  // namespace vtl
