/*
 * Opens a terminal line, sets it to raw mode and moves bytes over it without blocking in reads or
 * writes. A SimTty owns its descriptors from construction to destruction, and a move hands them
 * over. The waiting happens in Wait, after which Read fetches what has arrived; system failures
 * other than a full line, an empty one or an interrupted call become SimError.
 */
#include "sim/SimTty.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "sim/SimError.h"

namespace vtl {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    // errno must still hold the failed call's code here, so callers that clean up first save and
    // restore it.
    throw SimError(what + ": " + std::strerror(errno));
}

speed_t SpeedOf(long baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        throw SimError("unsupported baud rate " + std::to_string(baud));
    }
}

void MakeRaw(int fd, long baud) {
    termios mode{};
    if (tcgetattr(fd, &mode) != 0) Fail("tcgetattr");
    cfmakeraw(&mode);
    mode.c_cflag |= CLOCAL | CREAD;
    // A baud of 0 leaves the speed alone. An unsupported rate throws before tcsetattr, so the
    // terminal keeps its old settings.
    if (baud > 0) {
        cfsetispeed(&mode, SpeedOf(baud));
        cfsetospeed(&mode, SpeedOf(baud));
    }
    if (tcsetattr(fd, TCSANOW, &mode) != 0) Fail("tcsetattr");
}

}  // namespace

SimTty SimTty::CreatePty() {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) Fail("posix_openpt");
    char name[256];
    if (grantpt(master) != 0 || unlockpt(master) != 0 ||
        ptsname_r(master, name, sizeof name) != 0) {
        int saved = errno;
        close(master);
        errno = saved;
        Fail("pseudo-terminal");
    }
    // While this end stays open the master sees no hangup when the program closes its own
    // descriptor.
    int held = open(name, O_RDWR | O_NOCTTY);
    if (held < 0) {
        int saved = errno;
        close(master);
        errno = saved;
        Fail(std::string("open ") + name);
    }
    // From here the object owns both descriptors, so a throw from MakeRaw closes them.
    SimTty tty(master, held, name);
    MakeRaw(held, 0);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    return tty;
}

SimTty SimTty::Open(const std::string& path, long baud) {
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) Fail("open " + path);
    SimTty tty(fd, -1, "");
    // A path that is no terminal, such as a FIFO, is used as it is and the baud rate is ignored.
    if (isatty(fd)) MakeRaw(fd, baud);
    return tty;
}

SimTty::SimTty(SimTty&& other) noexcept
    : fd_(other.fd_), heldFd_(other.heldFd_), programPath_(std::move(other.programPath_)) {
    // -1 tells the moved-from object's destructor that there is nothing to close.
    other.fd_ = -1;
    other.heldFd_ = -1;
}

SimTty::~SimTty() {
    if (fd_ >= 0) close(fd_);
    if (heldFd_ >= 0) close(heldFd_);
}

std::size_t SimTty::Write(std::string_view bytes) {
    const std::size_t size = bytes.size();
    while (!bytes.empty()) {
        ssize_t n = write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The line is full: the unsent rest is given up, and the count returned falls short of
            // the size.
            break;
        } else {
            Fail("write");
        }
    }
    return size - bytes.size();
}

bool SimTty::Wait(double timeoutSeconds, bool watchInput) {
    int timeout = -1;
    if (timeoutSeconds >= 0.0) {
        // Rounding up makes a wait of 0.0004 s last 1 ms instead of spinning on a zero timeout.
        // One call waits an hour at most, so false can come before a longer timeout has passed.
        double millis = std::ceil(timeoutSeconds * 1000.0);
        timeout = millis > 3600000.0 ? 3600000 : static_cast<int>(millis);
    } else if (!watchInput) {
        timeout = 3600000;
    }
    pollfd line{fd_, POLLIN, 0};
    int ready = poll(watchInput ? &line : nullptr, watchInput ? 1 : 0, timeout);
    if (ready < 0 && errno != EINTR) Fail("poll");
    // A hangup with input still pending returns true, so the last bytes can be read before the
    // error is raised.
    if (ready > 0 && (line.revents & (POLLHUP | POLLERR)) && !(line.revents & POLLIN)) {
        throw SimError("the line was closed");
    }
    return ready > 0;
}

std::string SimTty::Read() {
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return {};
        if (n == 0) throw SimError("the line was closed");
        Fail("read");
    }
}

}  // namespace vtl
