// A serial port with its own receive buffer of a fixed capacity, filled from the device
// without blocking. Characters beyond the capacity are dropped and error 69 is raised at the
// next read.
#pragma once

#include <string>
#include <string_view>

namespace vtl {

class SerialPort {
public:
    virtual ~SerialPort() = default;
    // Characters waiting in the receive buffer (the device is drained into it first).
    virtual int Waiting() = 0;
    // Takes one character; -1 when none is waiting. Raises 69 after an overflow.
    virtual int ReadChar() = 0;
    virtual void Write(std::string_view bytes) = 0;
    // "COM1" or "COM2", and the device it stands for, for messages.
    virtual const std::string& Name() const = 0;
    virtual const std::string& Device() const = 0;
    // True while the TNC behind a network link cannot be reached (shown on the status row).
    virtual bool LinkDown() const { return false; }
};

}  // namespace vtl
