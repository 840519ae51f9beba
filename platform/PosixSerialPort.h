// A serial port on a Linux terminal device (a UART, a USB adapter or a pseudo-terminal): raw
// 8N1, no handshake, non-blocking, with its own receive buffer that the device is drained into.
//
// The device is locked (flock, as other serial programs do) for as long as the port is open.
//
// The device is read only when the platform's poll() found it readable (Drain); Waiting() and
// ReadChar() only look at the buffer.
//
// A device that hangs up (the far side of a pseudo-terminal closed, an adapter unplugged) is
// reported once as error 57 at the next Waiting() or ReadChar(); after that the port stays
// usable: it reads nothing, drops what is written, and looks at the device again once a second
// until characters arrive again.
#pragma once

#include <string>

#include "platform/ReceiveBuffer.h"
#include "platform/SerialPort.h"

namespace vtl {

class PosixSerialPort : public SerialPort {
public:
    // Opens, locks and sets up `device`; raises 68, 75 or 57 naming the device and `name`, 70
    // when another process holds its lock, and 5 for a speed the system does not offer.
    // Characters the device sent before are discarded.
    PosixSerialPort(std::string name, std::string device, long baud, int capacity);
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    int Waiting() override;
    int ReadChar() override;
    // Writes everything, waiting for the device as needed; raises 24 when it takes nothing
    // for WriteTimeout seconds, 57 when it fails.
    void Write(std::string_view bytes) override;
    const std::string& Name() const override { return name_; }
    const std::string& Device() const override { return device_; }
    void ExpectCharacters(int count) override;

    static constexpr double WriteTimeout = 10.0;
    static constexpr double HangUpRetry = 1.0;

    // For the platform's wait: the descriptor to watch at `now` (-1 while a hung-up device
    // waits for its next look, or while the reader expects no work yet) and the time from which
    // it is watched again.
    int WatchFd(double now) const;
    double NextLook() const;
    // Reads what the device has into the buffer (see ReceiveBuffer for what does not fit); true
    // when bytes arrived or a fault was noticed.
    bool Drain();

private:
    void RaisePendingError();
    void NoteFault(int errnoValue);
    std::string Where() const { return device_ + " (" + name_ + ")"; }

    std::string name_;
    std::string device_;
    int fd_ = -1;
    double charactersPerSecond_;
    ReceiveBuffer buffer_;
    double quietUntil_ = 0.0;
    bool hungUp_ = false;
    double nextLook_ = 0.0;
    int pendingError_ = 0;
    std::string pendingDetail_;
};

// The termios speed constant for a rate in bits per second; raises 5 for one the system lacks.
unsigned int SerialSpeedConstant(long baud);

}  // namespace vtl
