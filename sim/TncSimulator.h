// The simulated TNC in its text mode, as the program drives it:
//
//   command mode --"K"--> converse mode --char 3--> command mode ("cmd:")
//        |                     each line is sent as one packet (unproto, or to the
//        |                     connected station), logged as "TX"
//        +-- other commands: see TncCommandInterpreter; "DA yymmddhhmmss" sets the clock,
//            "D" ends a connection with "*** DISCONNECTED"
//
// It prints CR-ended lines and leaves the prompt "cmd:" without one, as the program expects.
// Monitored packets come from the traffic script while MONITOR is ON and no station is
// connected. A scripted connect prints "*** CONNECTED to CALL [mm/dd/yy hh:mm:ss]" from the
// TNC's clock and switches to converse mode; typed lines are printed as they arrive; a
// disconnect prints "*** DISCONNECTED" and returns to command mode. A scripted connect that
// falls while the program has the TNC in converse mode for a packet of its own waits for the
// Ctrl+C that ends it (up to 10 s), and the entries after it wait with it: the caller's
// request is heard once we are off the air, so no line of that packet reaches the caller.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "sim/SimCalendar.h"
#include "sim/SimInstant.h"
#include "sim/TncLog.h"
#include "sim/TrafficPlayer.h"
#include "sim/TrafficScript.h"
#include "tnc/TncCommandInterpreter.h"
#include "tnc/TncLineInput.h"

namespace vtl {

struct TncSimOptions {
    std::string myCall = "N0CALL";
    std::string logPath;  // empty: no log
    bool loop = true;     // replay the script from the top after its end
};

class TncSimulator {
public:
    TncSimulator(TncSimOptions options, std::vector<ScriptEntry> script, SimInstant start);

    // Bytes from the program.
    void Receive(std::string_view bytes, SimInstant now);
    // Monotonic time at which output is ready (now, when a reply waits); infinity for none.
    double NextOutputTime() const;
    // Runs the script entries due by `now` and returns everything there is to print.
    std::string TakeOutput(SimInstant now);

    bool InConverse() const { return converse_; }
    const std::string& ConnectedCall() const { return connected_; }
    const TncCommandInterpreter& Commands() const { return commands_; }
    // The TNC's clock at a wall time, "mm/dd/yy hh:mm:ss".
    std::string ClockText(double wallSeconds) const;

private:
    void Emit(const std::string& line, SimInstant now);
    void Prompt(SimInstant now);
    void HandleLine(const std::string& line, SimInstant now);
    void Play(const ScriptEntry& entry, SimInstant now);
    void EndConnection(SimInstant now);
    // The first held entry is a connect that must wait for the program's packet to end.
    bool ConnectWaits(double monotonic) const;
    CivilTime Clock(double wallSeconds) const;

    TncSimOptions options_;
    TncCommandInterpreter commands_;
    TrafficPlayer player_;
    TncLog log_;
    double start_;
    double clockOffset_ = 0.0;  // seconds the TNC's clock is ahead of local time
    bool converse_ = false;
    std::string connected_;
    TncLineInput input_;
    std::string output_;
    double outputTime_ = 0.0;
    std::deque<ScriptEntry> held_;  // due script entries not played yet
    double heldSince_ = 0.0;        // monotonic time the first of them fell due
};

}  // namespace vtl
