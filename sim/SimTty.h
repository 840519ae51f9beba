// The line a simulator executable talks on: a tty it is given (a serial port, or one end of
// a pseudo-terminal pair), or a pseudo-terminal it creates, whose other end the program
// opens. Both are raw: no echo, no line editing, no CR/LF translation. A created pty keeps
// its program end open too, so the program may open and close it as it likes. Writing never
// blocks: what the line cannot take is lost, as on a serial line nobody reads.
#pragma once

#include <string>
#include <string_view>

namespace vtl {

class SimTty {
public:
    static SimTty CreatePty();                               // raises SimError
    static SimTty Open(const std::string& path, long baud);  // raises SimError

    SimTty(SimTty&& other) noexcept;
    SimTty& operator=(SimTty&&) = delete;
    ~SimTty();

    // The path the program should open; empty for a line given by path.
    const std::string& ProgramPath() const { return programPath_; }

    // Returns how many bytes the line took.
    std::size_t Write(std::string_view bytes);
    int Fd() const { return fd_; }
    // Blocks in poll() until input waits (when `watchInput`) or the timeout (seconds; negative
    // waits for input alone) passes. True when input waits.
    bool Wait(double timeoutSeconds, bool watchInput);
    static constexpr bool WatchInput = true, IgnoreInput = false;
    // Whatever is waiting; raises SimError when the far end has gone.
    std::string Read();

private:
    SimTty(int fd, int heldFd, std::string programPath)
        : fd_(fd), heldFd_(heldFd), programPath_(std::move(programPath)) {}

    int fd_;
    int heldFd_;  // the program's end of a created pty, held open
    std::string programPath_;
};

}  // namespace vtl
