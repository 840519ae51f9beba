#include "platform/Console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Cp437.h"

namespace vtl {

Console::Console(int inFd, int outFd, bool utf8)
    : inFd_(inFd), outFd_(outFd), utf8_(utf8), outIsTerminal_(isatty(outFd) == 1) {}

void Console::WriteRaw(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(outFd_, bytes.data(), bytes.size());
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EAGAIN) {
            pollfd watch{outFd_, POLLOUT, 0};
            poll(&watch, 1, -1);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // nowhere to write to: the messages are lost, the program goes on
        }
    }
}

void Console::Write(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\r':
            case '\n':
            case '\t':
            case '\a':
            case '\b': out += c; break;
            default: out += Cp437ToTerminalText(std::string_view(&c, 1), utf8_);
        }
    }
    WriteRaw(out);
}

void Console::Clear() {
    if (outIsTerminal_) WriteRaw("\x1b[H\x1b[2J");
}

void Console::Bell() {
    if (outIsTerminal_) WriteRaw("\a");
}

// One byte at a time: nothing after the line end is taken from the input, so it stays for
// whoever reads next (the keyboard once the screen is up).
std::optional<std::string> Console::ReadAvailable() {
    for (;;) {
        pollfd watch{inFd_, POLLIN, 0};
        if (atEnd_ || poll(&watch, 1, 0) <= 0) return std::nullopt;
        if ((watch.revents & POLLNVAL) != 0) atEnd_ = true;
        char c = 0;
        const ssize_t count = atEnd_ ? 0 : read(inFd_, &c, 1);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count <= 0) {
            atEnd_ = true;
            std::string rest = std::move(line_);
            line_.clear();
            return utf8_ ? Utf8ToCp437(rest) : rest;
        }
        if (c == '\n') {
            std::string line = std::move(line_);
            line_.clear();
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return utf8_ ? Utf8ToCp437(line) : line;
        }
        line_ += c;
    }
}

}  // namespace vtl
