// A real Direwolf for the end-to-end cases: its own configuration in the case's directory,
// AGW and KISS ports on the loopback chosen free, no sound card (audio in from a pipe that the
// rig writes gen_packets' audio into, audio out to nowhere), its log in a file.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vtl::e2e {

bool DirewolfInstalled();
// A TCP port on the loopback that nobody listens on just now.
int FreeLoopbackPort();

class DirewolfRig {
public:
    // `name` keeps the files of two rigs apart; `extraConfig` lines go after the standard ones.
    // `audioOut` is the ALSA device its transmit audio goes to; `audioInFifo`, when not empty,
    // a named pipe its input is read from (another rig's audio) instead of the rig's own pipe.
    DirewolfRig(std::string directory, std::string name, std::string myCall,
                std::vector<std::string> extraConfig = {}, std::string audioOut = "null",
                std::string audioInFifo = "");
    ~DirewolfRig();
    DirewolfRig(const DirewolfRig&) = delete;
    DirewolfRig& operator=(const DirewolfRig&) = delete;

    // Starts it and waits until its AGW port accepts clients; false when it did not come up.
    bool Start(const std::vector<std::string>& environment = {});
    void Stop();
    bool Running() const;

    // Monitor-format packets ("SRC>DST,PATH:info") made into audio by gen_packets and fed to
    // Direwolf's input; returns the monotonic time when the frames' audio has been written.
    double Play(const std::vector<std::string>& packets);
    // Raw audio into its input (the other rig's transmit audio).
    void Feed(const std::string& audio);

    int AgwPort() const { return agwPort_; }
    int KissPort() const { return kissPort_; }
    std::string AgwAddress() const { return "agw://127.0.0.1:" + std::to_string(agwPort_); }
    std::string KissAddress() const { return "kiss://127.0.0.1:" + std::to_string(kissPort_); }
    std::string Log() const;
    // Waits until the log holds `text` `count` times at least.
    bool WaitForLog(const std::string& text, double timeoutSeconds, int count = 1) const;
    int LogCount(const std::string& text) const;

private:
    std::string directory_, name_, audioInFifo_;
    int agwPort_, kissPort_;
    pid_t pid_ = -1;
    int audioIn_ = -1;
    int plays_ = 0;
};

}  // namespace vtl::e2e
