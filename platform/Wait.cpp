#include "platform/Platform.h"

#include "util/Error.h"

namespace vtl {

void WaitSeconds(Platform& platform, int seconds) {
    if (seconds <= 0) return;
    const double deadline = platform.MonotonicSeconds() + seconds * 18 * TickSeconds;
    // Input that arrives ends each single wait; the pause holds regardless.
    while (platform.MonotonicSeconds() < deadline) platform.WaitUntil(deadline);
}

std::string ReadSerialLine(Platform& platform, SerialPort& port, double silenceLimit) {
    std::string line;
    double deadline = platform.MonotonicSeconds() + silenceLimit;
    for (;;) {
        if (port.Waiting() > 0) deadline = platform.MonotonicSeconds() + silenceLimit;
        while (port.Waiting() > 0) {
            const int c = port.ReadChar();
            if (c == '\r') return line;
            if (c >= 0) line += static_cast<char>(c);
        }
        // An exit asked for while the line is incomplete must not wait for a device that may
        // never finish it; the caller sees the request at its next look.
        if (platform.TerminationRequested()) return line;
        if (platform.MonotonicSeconds() >= deadline)
            RaiseError(err::DeviceTimeout, port.Name() + ": silent in the middle of a line");
        platform.WaitUntil(deadline);
    }
}

}  // namespace vtl
