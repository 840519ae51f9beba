// A terminal of a fixed size for one program, kept by a tmux server of its own (its socket in
// the case's directory): keys go in with send-keys, the screen comes out with capture-pane.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vtl::e2e {

class TmuxTerminal {
public:
    // Starts `argv` (no shell involved) in a detached session of `columns` x `rows`.
    TmuxTerminal(const std::string& rigDir, const std::vector<std::string>& argv, int columns = 80,
                 int rows = 25);
    ~TmuxTerminal();  // ends the server and with it every process in the pane
    TmuxTerminal(const TmuxTerminal&) = delete;
    TmuxTerminal& operator=(const TmuxTerminal&) = delete;

    // The screen as `rows` lines of UTF-8 text, each `columns` characters wide.
    std::vector<std::string> Capture() const;
    // tmux key names: "Enter", "Escape", "PageDown", "M-q", "F1", ...
    void SendKeys(const std::vector<std::string>& keys) const;
    void SendText(const std::string& text) const;
    // The first process of the pane.
    pid_t PanePid() const;

private:
    std::vector<std::string> Tmux(std::vector<std::string> arguments) const;

    std::string socket_;
    int columns_;
    int rows_;
    pid_t panePid_ = -1;
    // Ends the server when the test process dies without its destructors (a time-out, a crash):
    // it waits for the end of a pipe that only we hold.
    int watchdogPipe_ = -1;
    pid_t watchdog_ = -1;
};

}  // namespace vtl::e2e
