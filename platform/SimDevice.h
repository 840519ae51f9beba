// A device on the far side of a simulated serial port: it produces bytes at times of its own
// choosing and hears what the program writes. Used by SimPlatform.
#pragma once

#include <string>
#include <string_view>

namespace vtl {

class SimDevice {
public:
    virtual ~SimDevice() = default;
    // Monotonic time at which the next output is ready (Forever when none is planned).
    virtual double NextOutputTime() = 0;
    // Everything that is ready at `now`, in order.
    virtual std::string TakeOutput(double now) = 0;
    // Bytes the program wrote to the port at `now`.
    virtual void Receive(std::string_view bytes, double now) = 0;
};

}  // namespace vtl
