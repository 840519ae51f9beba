// The state of the upload to APRS-IS: the settings of APRSIS.VTL, the one attempt under way and
// the account of what happened, for the status row and "//STATUS".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/NetConnection.h"

namespace vtl {

struct AprsIsSettings {
    std::string host;
    int port = 14580;
    std::string call;      // the station's call or a CWOP id
    std::string passcode;  // a secret: it goes to the server and nowhere else
    int intervalMinutes = 10;
};

// Every way an upload can fail; each is written to WX.ERR once until an upload succeeds again.
enum class AprsIsFailure {
    None,
    NoRoute,         // the name does not resolve, or no route to the server
    Refused,         // nothing listens at the port
    ConnectFailed,   // any other reason the connection did not open
    ConnectTimeout,  // no connection within the time-out
    LoginTimeout,    // connected, but no "# logresp" within the time-out
    Unverified,      // the server did not accept the passcode
    LoginRefused,    // the server rejected the login
    ClosedEarly,     // the server hung up before the report was sent
    StaleData,       // the station has sent nothing recent; nothing was uploaded
};

// Connecting --open--> AwaitingLogin --logresp--> (report sent) Closing --end--> Idle
//   every failure and every time-out goes back to Idle; the next attempt is planned there.
enum class AprsIsStep { Idle, Connecting, AwaitingLogin, Closing };

struct AprsIsData {
    bool configured = false;
    AprsIsSettings settings;

    AprsIsStep step = AprsIsStep::Idle;
    std::unique_ptr<NetConnection> connection;
    double stepDeadline = 0;          // monotonic seconds
    std::int64_t nextAttemptUtc = 0;  // 0: not planned yet
    double planClockOffset = 0;       // UTC minus monotonic seconds when it was planned
    int networkFailuresInRow = 0;     // for the back-off

    int uploads = 0;
    int failures = 0;
    int failuresInRow = 0;  // since the last upload; the status row shows it
    std::string lastUploadStamp;   // local date and time
    AprsIsFailure lastFailure = AprsIsFailure::None;
    std::string lastFailureStamp;
    unsigned loggedKinds = 0;  // bit per AprsIsFailure already in WX.ERR
};

}  // namespace vtl
