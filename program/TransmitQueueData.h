// What the program has to write to the TNC, in order, with the pauses between the lines. The
// main loop (and every wait of a window) serves it, so a pause never holds the loop.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "program/SendBudget.h"

namespace vtl {

// Written with designated initializers: {.pauseBefore = 1, .text = "K"}.
struct TransmitStep {
    double pauseBefore = 0;  // seconds after the previous step (the first: after the start)
    std::string text;
    bool endLine = true;     // followed by the carriage return
    bool writes = true;      // false: a pause only
    bool converse = false;   // a line for the other station, not a TNC command
    // When set, the text is composed as the step is written, not when it was queued: the own
    // weather packet carries the values and the time of the moment it goes out.
    std::function<std::string()> compose = nullptr;
};

struct Transmission {
    std::vector<TransmitStep> steps;
    // Sent through converse mode to no one in particular ("K" ... Ctrl+C): held while a
    // station is connected, since the TNC then carries converse text to that station.
    bool unconnected = false;
    bool beacon = false;  // the own weather packet; one waits at a time
    std::string source;   // the station whose line asked for it; empty for the program's own
    // Replies to the connected caller: of the session with this number (the access count when
    // it opened; -1 none). They wait for the caller's budget instead of being refused, and go
    // with the session: once it has ended, the TNC would take what is left as commands.
    int session = -1;
    double notBefore = 0;  // monotonic time before which it may not start
};

struct TransmitQueueData {
    std::deque<Transmission> waiting;
    Transmission active;
    std::size_t nextStep = 0;
    bool busy = false;
    bool wroteConverse = false;  // the active transmission's converse text has gone out
    // Since when an unconnected transmission has waited for the TNC's unread text (-1: not).
    double inputWaitSince = -1;
    bool finishing = false;  // served to the end at exit: nothing reads the TNC any more
    // The caller was told that a reply waits, or that commands are refused, up to these
    // monotonic times.
    double sessionNoticeUntil = 0;
    double refusalNoticeUntil = 0;
    double nextAt = 0;           // monotonic time of the active transmission's next step
    SendBudgets budgets;
    int refused = 0;  // transmissions not sent: over a station's budget or the queue full
    // The replies to the command line being interpreted, sent as one transmission.
    bool collecting = false;
    Transmission replies;
};

}  // namespace vtl
