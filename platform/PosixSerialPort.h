// A serial port on a Linux terminal device (a UART, a USB adapter or a pseudo-terminal): raw
// 8N1, no handshake, non-blocking, with its own receive buffer that the device is drained into.
//
// The device is locked (flock, as other serial programs do) for as long as the port is open.
//
// The device is read only when the platform's poll() found it readable (Drain); Waiting() and
// ReadChar() only look at the buffer.
//
// A device that hangs up (the far side of a pseudo-terminal closed, an adapter unplugged) is
// reported once as error 57 at the next Waiting() or ReadChar(); its descriptor is closed and
// the port stays usable: it reads nothing and drops what is written, while the platform's wait
// tries the same path again every ReopenInterval seconds with the same settings (USB adapters
// come back under their name). LinkDown() tells the two states apart.
//
// Only a name that stays with its device is opened again: a symbolic link (/dev/serial/by-id/…)
// or a device node that is no pseudo-terminal. A bare /dev/pts/N that went away stays gone: its
// number goes to the next terminal opened, someone else's.
//
//   open --read 0 / EIO / write error--> gone (57 once) --path opens at a look--> open
//                                         (a bare pseudo-terminal: gone for good)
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
    void SetLoopReading(bool on) override { loopReading_ = on; }

    bool LinkDown() const override { return fd_ < 0; }
    // False for a bare pseudo-terminal, whose number is reused by the next terminal opened.
    bool Reopens() const { return reopens_; }

    static constexpr double WriteTimeout = 10.0;
    static constexpr double ReopenInterval = 3.0;

    // For the platform's wait: the descriptor to watch at `now` (-1 while a hung-up device
    // waits for its next look, or while the reader expects no work yet) and the time from which
    // it is watched again. While the loop reads the port and its buffer has less than a quarter
    // free, the device is not watched: what it holds waits there.
    int WatchFd(double now) const;
    double NextLook() const;
    // Reads what the device has into the buffer (see ReceiveBuffer for what does not fit; while
    // the loop reads the port, only what fits); true when bytes arrived or a fault was noticed.
    bool Drain();
    // A gone device whose look is due (`now` at least NextLook()): opens its path again; true
    // when it is back.
    bool ReopenIfDue(double now);

private:
    void RaisePendingError();
    bool HoldsBack() const;
    void NoteFault(int errnoValue);
    std::string Where() const { return device_ + " (" + name_ + ")"; }

    std::string name_;
    std::string device_;
    int fd_ = -1;
    double charactersPerSecond_;
    unsigned int speed_ = 0;
    ReceiveBuffer buffer_;
    double quietUntil_ = 0.0;
    bool loopReading_ = false;
    bool hungUp_ = false;
    double nextLook_ = 0.0;
    bool reopens_ = true;
    int pendingError_ = 0;
    std::string pendingDetail_;
};

// The termios speed constant for a rate in bits per second; raises 5 for one the system lacks.
unsigned int SerialSpeedConstant(long baud);

// Opens and locks a terminal device raw 8N1 at `speed` without handshake, non-blocking, its
// old input discarded. On failure fd is -1 with the error code (68, 75, 57, 70 when another
// process holds the lock) and words naming `where`.
struct SerialDeviceOpen {
    int fd = -1;
    int code = 0;
    std::string detail;
};
SerialDeviceOpen OpenSerialDevice(const std::string& device, const std::string& where,
                                  unsigned int speed);

// True when `device` names its device for good: a symbolic link, or a device node that is no
// pseudo-terminal slave.
bool NameStaysWithDevice(const std::string& device);

// Whether `device` exists and may be read and written, without opening it; code 0 when
// nothing speaks against it.
SerialDeviceOpen SerialAccessCheck(const std::string& device, const std::string& where);
// What the user does about a device the system refuses: "; add the user ... to the group ...".
std::string SerialPermissionHint(const std::string& device);

}  // namespace vtl
