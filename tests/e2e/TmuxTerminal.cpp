#include "e2e/TmuxTerminal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "e2e/Process.h"

namespace vtl::e2e {

namespace {

// Columns are counted in characters; every character the program draws is one column wide.
std::string PadToColumns(const std::string& line, int columns) {
    int count = 0;
    for (unsigned char c : line) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    std::string padded = line;
    if (count < columns) padded.append(static_cast<std::size_t>(columns - count), ' ');
    return padded;
}

}  // namespace

TmuxTerminal::TmuxTerminal(const std::string& rigDir, const std::vector<std::string>& argv,
                           int columns, int rows)
    : socket_(rigDir + "/tmux.sock"), columns_(columns), rows_(rows) {
    // No status bar (it would take a row), no user configuration, one pane of exactly our size.
    const std::string conf = rigDir + "/tmux.conf";
    std::ofstream(conf) << "set -g status off\n"
                           "set -g default-terminal screen\n"
                           "set -g escape-time 0\n";
    std::vector<std::string> command = {"tmux", "-u", "-S", socket_, "-f", conf,
                                        "new-session", "-d", "-s", "e2e",
                                        "-x", std::to_string(columns), "-y", std::to_string(rows),
                                        "-P", "-F", "#{pane_pid}", "--"};
    command.insert(command.end(), argv.begin(), argv.end());
    CommandResult started = RunCommand(command, true);
    if (started.status != 0)
        throw std::runtime_error("tmux did not start a session: " + started.output);
    panePid_ = std::stoi(started.output);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    watchdogPipe_ = pipeFds[1];
    int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    watchdog_ = SpawnProcess({"sh", "-c", "read _; exec tmux -S \"$0\" kill-server", socket_},
                             pipeFds[0], devNull, devNull, false);
    close(pipeFds[0]);
    close(devNull);
}

TmuxTerminal::~TmuxTerminal() {
    // The pane's process group holds the program and whatever it started without a session of
    // its own; it goes first, so nothing outlives the case even if the server were slow.
    if (panePid_ > 0) kill(-panePid_, SIGKILL);
    RunCommand({"tmux", "-S", socket_, "kill-server"});
    if (watchdog_ > 0) {
        close(watchdogPipe_);
        Reap(watchdog_);
    }
}

std::vector<std::string> TmuxTerminal::Tmux(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"tmux", "-u", "-S", socket_});
    CommandResult result = RunCommand(arguments);
    std::vector<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> TmuxTerminal::Capture() const {
    std::vector<std::string> lines = Tmux({"capture-pane", "-p", "-t", "e2e"});
    lines.resize(static_cast<std::size_t>(rows_));
    for (std::string& line : lines) line = PadToColumns(line, columns_);
    return lines;
}

void TmuxTerminal::SendKeys(const std::vector<std::string>& keys) const {
    std::vector<std::string> arguments = {"send-keys", "-t", "e2e"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Tmux(arguments);
}

void TmuxTerminal::SendText(const std::string& text) const {
    // "--": a text that begins with "-" is text, not an option of send-keys.
    Tmux({"send-keys", "-t", "e2e", "-l", "--", text});
}

pid_t TmuxTerminal::PanePid() const { return panePid_; }

}  // namespace vtl::e2e
