// Opening a serial device with the port's settings, at the start and again after it went away.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/PosixSerialPort.h"
#include "util/Error.h"

namespace vtl {
namespace {

int OpenErrorCode(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
        case ENXIO:
        case ENODEV: return err::DeviceUnavailable;
        case EACCES:
        case EPERM: return err::PathAccess;
        default: return err::DeviceIo;
    }
}

SerialDeviceOpen Failed(int fd, int code, const std::string& detail) {
    if (fd >= 0) close(fd);
    return {-1, code, detail};
}

}  // namespace

SerialDeviceOpen OpenSerialDevice(const std::string& device, const std::string& where,
                                  unsigned int speed) {
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        std::string detail = "cannot open " + where + ": " + std::strerror(e);
        if (e == EACCES) detail += SerialPermissionHint(device);
        return Failed(fd, OpenErrorCode(e), detail);
    }
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) {
        const int e = errno;
        return Failed(fd, err::DeviceIo, "cannot set up " + where + ": " + std::strerror(e));
    }
    // Two programs reading one device would each get half of what it sends. (Only a terminal
    // gets here, so a mistaken /dev/null is not locked against the rest of the system.)
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        return Failed(fd, err::PermissionDenied,
                      "cannot open " + where + ": it is in use by another program (locked)");
    }
    cfmakeraw(&settings);
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    settings.c_iflag |= IGNBRK;
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);
    if (tcsetattr(fd, TCSANOW, &settings) != 0) {
        const int e = errno;
        return Failed(fd, err::DeviceIo, "cannot set up " + where + ": " + std::strerror(e));
    }
    // What the device said before the port was opened belongs to nobody.
    tcflush(fd, TCIFLUSH);
    return {fd, 0, {}};
}

bool NameStaysWithDevice(const std::string& device) {
    struct stat link {};
    if (::lstat(device.c_str(), &link) != 0) return false;
    if (S_ISLNK(link.st_mode)) return true;
    if (!S_ISCHR(link.st_mode)) return false;
    // Unix 98 pseudo-terminal slaves have the majors 136 to 143.
    const unsigned int kind = major(link.st_rdev);
    return (kind < 136 || kind > 143) && !device.starts_with("/dev/pts/");
}

bool PosixSerialPort::ReopenIfDue(double now) {
    if (fd_ >= 0 || !reopens_ || now < nextLook_) return false;
    const SerialDeviceOpen opened = OpenSerialDevice(device_, Where(), speed_);
    if (opened.fd < 0) {
        nextLook_ = now + ReopenInterval;
        return false;
    }
    fd_ = opened.fd;
    hungUp_ = false;
    return true;
}

}  // namespace vtl
