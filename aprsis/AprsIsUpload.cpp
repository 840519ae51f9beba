// One attempt:
//   Idle --due--> Connecting --open: login line--> AwaitingLogin --"# logresp" verified:
//   report, half-close--> Closing --server hangs up, or 10 s--> Idle
// Failures and time-outs of Connecting and AwaitingLogin go straight back to Idle, which plans
// the next attempt (with the back-off after failures).
#include "aprsis/AprsIsUpload.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "aprs/StandardWeather.h"
#include "aprsis/AprsIsAccount.h"
#include "aprsis/AprsIsLogin.h"
#include "aprsis/AprsIsSchedule.h"
#include "aprsis/AprsIsSettings.h"
#include "program/ErrorTrap.h"
#include "program/Program.h"
#include "util/FileText.h"

namespace vtl {

namespace {

// Whole seconds of the real clock, shifted by the offset of the program's clock. The plan and the
// time of the report use it; step deadlines and the age of the weather use Now, which setting a
// clock does not move.
std::int64_t UtcNow(Program& program) {
    return program.platform.RealNow().seconds + program.clock.OffsetSeconds();
}

double Now(const Program& program) { return program.platform.MonotonicSeconds(); }

// How far the wall clock stands from the monotonic one; a plan is made again when this moves
// by more than a few seconds (a clock set either way), as a clock set back must not postpone
// the next upload by the size of the step.
double ClockOffset(Program& program) { return static_cast<double>(UtcNow(program)) - Now(program); }
// UtcNow drops fractions of a second, so ClockOffset wavers by up to a second with no clock being
// set; the tolerance must stay above that.
constexpr double ClockStepTolerance = 5.0;

// The failure count is a parameter because Fail plans before its own failure is recorded. The
// clock offset is stored with each plan, so that a later clock step can be noticed by comparison.
void PlanWith(Program& program, int failuresInRow) {
    AprsIsData& upload = program.AprsIs;
    upload.nextAttemptUtc = NextAprsIsAttempt(upload.settings.intervalMinutes, failuresInRow,
                                              UtcNow(program), program.random);
    upload.planClockOffset = ClockOffset(program);
}

void Plan(Program& program) { PlanWith(program, program.AprsIs.networkFailuresInRow); }

// The ordinary end after a report was sent. RecordAprsIsUpload has already cleared the failure
// counts, so the next attempt follows without back-off.
void EndAttempt(Program& program) {
    AprsIsData& upload = program.AprsIs;
    upload.connection.reset();
    upload.step = AprsIsStep::Idle;
    Plan(program);
}

// The next attempt is planned with this failure counted, and before WX.ERR is written: a
// full disk must not leave the plan in the past.
void Fail(Program& program, AprsIsFailure failure, const std::string& detail = {}) {
    AprsIsData& upload = program.AprsIs;
    // Destroys the connection: callers must not use their reference to it after Fail, and copy
    // whatever they need from it first.
    upload.connection.reset();
    upload.step = AprsIsStep::Idle;
    // After two network failures, a refused connection plans with 3, the count RecordAprsIsFailure
    // then stores. Stale weather plans with 2 and leaves it at 2.
    PlanWith(program,
             upload.networkFailuresInRow + (failure != AprsIsFailure::StaleData ? 1 : 0));
    RecordAprsIsFailure(program, failure, detail);
}

// A negative stationRecordAt means no record has come yet. The age is taken on the monotonic
// clock, and a record exactly AprsIsStaleAfter old still counts.
bool WeatherIsCurrent(Program& program) {
    return program.stationRecordAt >= 0 &&
           Now(program) - program.stationRecordAt <= AprsIsStaleAfter;
}

void Begin(Program& program) {
    AprsIsData& upload = program.AprsIs;
    // Tested before connecting, so the server is not called when there is nothing to send.
    if (!WeatherIsCurrent(program)) {
        Fail(program, AprsIsFailure::StaleData);
        return;
    }
    upload.connection = program.platform.ConnectTcp(upload.settings.host, upload.settings.port);
    upload.step = AprsIsStep::Connecting;
    upload.stepDeadline = Now(program) + AprsIsConnectTimeout;
}

void StepConnecting(Program& program) {
    AprsIsData& upload = program.AprsIs;
    NetConnection& connection = *upload.connection;
    switch (connection.State()) {
        case NetState::Open:
            connection.Write(AprsIsLoginLine(upload.settings));
            upload.step = AprsIsStep::AwaitingLogin;
            upload.stepDeadline = Now(program) + AprsIsLoginTimeout;
            return;
        case NetState::Failed: {
            // Text and reason are copied out before Fail destroys the connection.
            const std::string detail = connection.FailureText();
            const NetFailure why = connection.Failure();
            Fail(program, why == NetFailure::Refused   ? AprsIsFailure::Refused
                          : why == NetFailure::NoRoute ? AprsIsFailure::NoRoute
                                                       : AprsIsFailure::ConnectFailed,
                 detail);
            return;
        }
        case NetState::Closed: Fail(program, AprsIsFailure::ClosedEarly); return;
        case NetState::Connecting:
            // The deadline matters only while still connecting; a connection found open is used
            // even if the deadline has just passed.
            if (Now(program) >= upload.stepDeadline) Fail(program, AprsIsFailure::ConnectTimeout);
            return;
    }
}

// Needs an open connection and an accepted login. The upload counts as done once the report is
// written, as no answer to it is awaited; a time-out while closing is therefore not a failure.
void SendReport(Program& program) {
    AprsIsData& upload = program.AprsIs;
    NetConnection& connection = *upload.connection;
    connection.Write(
        AprsIsReportLine(upload.settings, FormatStandardWeather(program, UtcNow(program))));
    connection.FinishSending();
    upload.step = AprsIsStep::Closing;
    upload.stepDeadline = Now(program) + AprsIsCloseTimeout;
    RecordAprsIsUpload(program);
}

// A CWOP id logs in with -1 and is unverified by design; its reports are still taken.
bool LoginAccepted(const AprsIsSettings& settings, const Logresp& answer) {
    return answer.verdict == "verified" ||
           (answer.verdict == "unverified" && settings.passcode == "-1");
}

void StepAwaitingLogin(Program& program) {
    AprsIsData& upload = program.AprsIs;
    NetConnection& connection = *upload.connection;
    // Lines already received are read before the state is looked at, so a server that refuses the
    // login and hangs up at once is recorded as a refusal, not as closing early.
    while (std::optional<std::string> line = connection.TakeLine()) {
        const std::optional<Logresp> answer = ParseLogresp(*line);
        if (!answer) continue;  // the server's banner and comments
        if (LoginAccepted(upload.settings, *answer)) {
            // Checked again because the weather may have gone stale during connecting and login.
            if (!WeatherIsCurrent(program)) {
                Fail(program, AprsIsFailure::StaleData);
            } else if (connection.State() != NetState::Open) {
                Fail(program, AprsIsFailure::ClosedEarly);
            } else {
                SendReport(program);
            }
        } else {
            Fail(program,
                 answer->verdict == "unverified" ? AprsIsFailure::Unverified
                                                 : AprsIsFailure::LoginRefused,
                 "server said " + answer->verdict.substr(0, 20));
        }
        // The first login answer settles the attempt. The loop must not go round again, as Fail
        // may have destroyed the connection.
        return;
    }
    if (connection.State() != NetState::Open) {
        Fail(program, AprsIsFailure::ClosedEarly);
    } else if (Now(program) >= upload.stepDeadline) {
        Fail(program, AprsIsFailure::LoginTimeout);
    }
}

void StepClosing(Program& program) {
    AprsIsData& upload = program.AprsIs;
    NetConnection& connection = *upload.connection;
    // The lines are thrown away, but they must be taken: one left waiting would keep
    // AprsIsWorkWaiting true until the close.
    while (connection.TakeLine()) {
    }
    if (connection.State() != NetState::Open || Now(program) >= upload.stepDeadline)
        EndAttempt(program);
}

}  // namespace

void LoadAprsIs(Program& program) {
    const AprsIsSettingsLoad load = LoadAprsIsSettings(program.paths.File("APRSIS.VTL"));
    if (!load.present) return;
    if (!load.settings) {
        ShowAprsIsNote(program, load.problem);
        AppendErrorRecord(program, FileText(load.problem) + "\r\n");
        return;
    }
    AprsIsData& upload = program.AprsIs;
    upload.configured = true;
    upload.settings = *load.settings;
    // The settings are kept all the same; ServiceAprsIs, AprsIsWorkWaiting and AprsIsDeadline each
    // test the mode themselves.
    if (program.ReceiveOnlyMode == 1) return;  // no station, nothing to upload
    ShowAprsIsNote(program, "APRS-IS upload every " +
                                std::to_string(upload.settings.intervalMinutes) + " min. to " +
                                upload.settings.host + ":" +
                                std::to_string(upload.settings.port) + " as " +
                                upload.settings.call);
}

// Takes the attempt forward by what is ready now, and has to be called again for the rest.
void ServiceAprsIs(Program& program) {
    AprsIsData& upload = program.AprsIs;
    if (!upload.configured || program.ReceiveOnlyMode == 1) return;
    switch (upload.step) {
        case AprsIsStep::Idle: {
            // Zero means nothing is planned yet. A clock set back an hour moves the offset by 3600
            // seconds, so the plan is made afresh from the new time.
            if (upload.nextAttemptUtc == 0 ||
                std::abs(ClockOffset(program) - upload.planClockOffset) > ClockStepTolerance)
                Plan(program);
            if (UtcNow(program) < upload.nextAttemptUtc) return;
            Begin(program);
            // Begin may have failed on stale weather and gone back to Idle with no connection,
            // hence the test of the step.
            if (upload.step == AprsIsStep::Connecting) StepConnecting(program);
            return;
        }
        case AprsIsStep::Connecting: StepConnecting(program); return;
        case AprsIsStep::AwaitingLogin: StepAwaitingLogin(program); return;
        case AprsIsStep::Closing: StepClosing(program); return;
    }
}

// Repeats the conditions on which ServiceAprsIs acts, without changing anything; a change to the
// tests there belongs here too.
bool AprsIsWorkWaiting(Program& program) {
    AprsIsData& upload = program.AprsIs;
    if (!upload.configured || program.ReceiveOnlyMode == 1) return false;
    if (upload.step == AprsIsStep::Idle)
        return upload.nextAttemptUtc == 0 || UtcNow(program) >= upload.nextAttemptUtc ||
               std::abs(ClockOffset(program) - upload.planClockOffset) > ClockStepTolerance;
    if (Now(program) >= upload.stepDeadline) return true;
    NetConnection& connection = *upload.connection;
    if (connection.HasLine()) return true;
    const NetState state = connection.State();
    // While connecting, any other state is news; after that, anything but open is.
    return upload.step == AprsIsStep::Connecting ? state != NetState::Connecting
                                                 : state != NetState::Open;
}

// The result is on the monotonic clock, like stepDeadline, so the planned UTC time is turned into
// a wait and added to now.
double AprsIsDeadline(const Program& program) {
    const AprsIsData& upload = program.AprsIs;
    const double now = Now(program);
    if (!upload.configured || program.ReceiveOnlyMode == 1) return Forever;
    if (upload.step != AprsIsStep::Idle) return upload.stepDeadline;
    if (upload.nextAttemptUtc == 0) return now;
    // To the moment the whole-second test of AprsIsWorkWaiting turns true, not before it.
    const WallTime real = program.platform.RealNow();
    const double utc = static_cast<double>(real.seconds + program.clock.OffsetSeconds()) +
                       real.nanos / 1e9;
    // Planned for 1000 with the clock at 998.25, the wait is 1.75 seconds plus a millisecond,
    // which lands just past the full second despite rounding. A plan already past gives no
    // negative wait.
    return now + std::max(static_cast<double>(upload.nextAttemptUtc) - utc, 0.0) + 0.001;
}

}  // namespace vtl
