// A flood of monitored packets, for measuring how fast the program takes the TNC's text. Each
// run sends `rate` lines a second for `seconds`, evenly paced, or in bursts of `burst` lines
// at once (at the same average rate); the lines cycle through a few
// ordinary packet kinds (positions, status texts, weather reports) from a fixed set of senders
// heard directly, so that every line counts exactly one packet in the traffic table.
#pragma once

#include <string>

namespace vtl {

inline constexpr int FloodSenders = 40;

class TncFlood {
public:
    void Start(double rate, double seconds, double now, long burst = 1);
    bool Running() const { return running_; }
    // When the next line falls due; infinity while no run is going.
    double NextTime() const;
    // The lines due by `now`; the run ends with its last line.
    std::string TakeDue(double now);
    // The line with the given number (from 0), CR-ended.
    static std::string Line(long number);

    long LinesSent() const { return sent_; }

private:
    bool running_ = false;
    double rate_ = 0.0;
    double start_ = 0.0;
    long total_ = 0;
    long burst_ = 1;
    long sent_ = 0;
};

// Runs ventrolo-tnc-sim's --flood mode: commands on standard input, one a line, "RATE SECONDS
// [BURST]";
// after each run one line on standard output: "sent LINES BYTES lost BYTES", the bytes the line
// would not take counting as lost. The end of standard input ends the flood mode.
class SimTty;
class TncSimulator;
void RunTncFlood(SimTty& tty, TncSimulator& tnc);

}  // namespace vtl
