#include "platform/PosixSerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/SystemClocks.h"
#include "util/Error.h"

namespace vtl {
namespace {

struct SpeedEntry {
    long baud;
    speed_t constant;
};
constexpr SpeedEntry kSpeeds[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

}  // namespace

unsigned int SerialSpeedConstant(long baud) {
    for (const SpeedEntry& entry : kSpeeds) {
        if (entry.baud == baud) return entry.constant;
    }
    RaiseError(err::InvalidArgument, "unsupported serial speed " + std::to_string(baud));
}

PosixSerialPort::PosixSerialPort(std::string name, std::string device, long baud, int capacity)
    : name_(std::move(name)),
      device_(std::move(device)),
      charactersPerSecond_(baud / 10.0),
      buffer_(capacity) {
    speed_ = SerialSpeedConstant(baud);
    const SerialDeviceOpen opened = OpenSerialDevice(device_, Where(), speed_);
    if (opened.fd < 0) RaiseError(opened.code, opened.detail);
    fd_ = opened.fd;
    reopens_ = NameStaysWithDevice(device_);
}

PosixSerialPort::~PosixSerialPort() {
    if (fd_ >= 0) close(fd_);
}

int PosixSerialPort::Waiting() {
    RaisePendingError();
    return buffer_.Size();
}

int PosixSerialPort::ReadChar() {
    RaisePendingError();
    return buffer_.Take();
}

void PosixSerialPort::ExpectCharacters(int count) {
    // A little later than the last character could come: a wait that ends just before it
    // would cost a second one.
    constexpr double Slack = 0.05;
    quietUntil_ = count > 0 ? MonotonicClockSeconds() + count / charactersPerSecond_ + Slack : 0.0;
}

void PosixSerialPort::RaisePendingError() {
    if (pendingError_ == 0) return;
    const int code = pendingError_;
    pendingError_ = 0;
    RaiseError(code, pendingDetail_);
}

void PosixSerialPort::NoteFault(int errnoValue) {
    if (!hungUp_) {
        pendingError_ = err::DeviceIo;
        pendingDetail_ = errnoValue == 0 ? Where() + ": the device hung up"
                                         : Where() + ": " + std::strerror(errnoValue);
        if (!reopens_) {
            pendingDetail_ += "; not opened again: a pseudo-terminal's number goes to the next "
                              "terminal opened (give a symbolic link to stay with a device)";
        }
    }
    hungUp_ = true;
    // The descriptor of a device that went away never works again; its path may (SerialReopen).
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    nextLook_ = reopens_ ? MonotonicClockSeconds() + ReopenInterval : std::numeric_limits<double>::infinity();
}

bool PosixSerialPort::HoldsBack() const {
    // Reading a little at a time would cost a system call a line; the device holds plenty.
    return loopReading_ && buffer_.Room() < buffer_.Capacity() / 4;
}

bool PosixSerialPort::Drain() {
    if (fd_ < 0 || HoldsBack()) return false;
    bool arrived = false;
    char chunk[4096];
    // Everything the device holds, so that a loss is the buffer's, counted; but not forever
    // from a device that fills as fast as it is read. While the loop reads the port, only
    // what the buffer takes: the rest waits in the device.
    long left = 2L * buffer_.Capacity() + static_cast<long>(sizeof chunk);
    for (;;) {
        if (loopReading_) left = std::min<long>(left, buffer_.Room());
        if (left <= 0) return arrived;
        const ssize_t count = read(fd_, chunk, std::min(sizeof chunk, static_cast<std::size_t>(left)));
        if (count > 0) {
            buffer_.Put(std::string_view(chunk, static_cast<std::size_t>(count)));
            hungUp_ = false;
            arrived = true;
            left -= count;
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return arrived;
        const bool first = !hungUp_;
        NoteFault(count == 0 ? 0 : errno);
        return arrived || first;
    }
}

int PosixSerialPort::WatchFd(double now) const {
    if (hungUp_ && now < nextLook_) return -1;
    if (HoldsBack()) return -1;
    return now < quietUntil_ ? -1 : fd_;
}

double PosixSerialPort::NextLook() const {
    // Held back, the device waits for the reader, not for a time.
    if (!hungUp_ && HoldsBack()) return std::numeric_limits<double>::infinity();
    return std::max(hungUp_ ? nextLook_ : 0.0, quietUntil_);
}

void PosixSerialPort::Write(std::string_view bytes) {
    double lastProgress = MonotonicClockSeconds();
    while (!bytes.empty()) {
        if (hungUp_) return;  // reported when it hung up; the device is not there to hear
        const ssize_t count = write(fd_, bytes.data(), bytes.size());
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
            lastProgress = MonotonicClockSeconds();
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            const int e = errno;
            NoteFault(e);
            pendingError_ = 0;  // raised here, not again at the next read
            RaiseError(err::DeviceIo, "cannot write to " + Where() + ": " + std::strerror(e));
        }
        const double left = lastProgress + WriteTimeout - MonotonicClockSeconds();
        if (left <= 0) {
            RaiseError(err::DeviceTimeout, Where() + " takes no more characters");
        }
        // Keep reading while waiting, so that a device that waits for us to read is not stuck.
        // (Unless the device's input waits for the loop: poll() would not wait then.)
        pollfd watch{fd_, static_cast<short>(HoldsBack() ? POLLOUT : POLLOUT | POLLIN), 0};
        if (poll(&watch, 1, static_cast<int>(std::ceil(left * 1000))) > 0 &&
            (watch.revents & (POLLIN | POLLHUP | POLLERR))) {
            // A hang-up is noticed even while the input waits, or poll() would not wait again.
            const bool held = loopReading_;
            if (watch.revents & (POLLHUP | POLLERR)) loopReading_ = false;
            Drain();
            loopReading_ = held;
        }
    }
}

}  // namespace vtl
