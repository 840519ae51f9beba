/*
 * Turns the program's bytes and the due script entries into printed text, gathered in one buffer
 * until TakeOutput hands it over. Received bytes become lines, and HandleLine logs each as a
 * packet in converse mode or runs it as a command. Script entries pass from the player into the
 * held_ queue and from there to Play. Both paths share converse_ and connected_, which decide who
 * a line goes to and whether a scripted connect must wait. The caller asks NextOutputTime when to
 * call TakeOutput, as the script moves on only there.
 */
#include "sim/TncSimulator.h"

#include <cstdio>
#include <utility>

#include "sim/SimCalendar.h"

namespace vtl {

// The members are initialized in the order the header declares them, so options_ must stay ahead
// of commands_ and player_, which read it after the parameter has been moved from.
TncSimulator::TncSimulator(TncSimOptions options, std::vector<ScriptEntry> script,
                           SimInstant start)
    : options_(std::move(options)),
      commands_(options_.myCall),
      player_(std::move(script), options_.loop),
      start_(start.monotonic) {
    if (!options_.logPath.empty()) log_.Open(options_.logPath);
    // The first TakeOutput thus returns "cmd:" even when the script is empty.
    Prompt(start);
}

// The offset is added to the running local time, so a clock set by command keeps ticking from
// there.
CivilTime TncSimulator::Clock(double wallSeconds) const {
    return CivilFromLocalSeconds(LocalSeconds(wallSeconds) + clockOffset_);
}

std::string TncSimulator::ClockText(double wallSeconds) const {
    CivilTime t = Clock(wallSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", t.month, t.day, t.year % 100,
                  t.hour, t.minute, t.second);
    return text;
}

void TncSimulator::Emit(const std::string& line, SimInstant now) {
    // Only the first text into an empty buffer sets the time, so NextOutputTime reports the oldest
    // text still waiting.
    if (output_.empty()) outputTime_ = now.monotonic;
    output_ += line + "\r";
}

void TncSimulator::Prompt(SimInstant now) {
    if (output_.empty()) outputTime_ = now.monotonic;
    output_ += "cmd:";
}

void TncSimulator::Receive(std::string_view bytes, SimInstant now) {
    for (char c : bytes) {
        log_.Received(std::string_view(&c, 1), now.wall);
        // The cast keeps bytes from 128 up out of the negative range where char is signed, so they
        // are echoed. Ctrl+C and the other control characters except CR are not.
        if (commands_.On("ECHO") && (c == '\r' || static_cast<unsigned char>(c) >= 32)) {
            if (output_.empty()) outputTime_ = now.monotonic;
            output_ += c;
        }
        switch (input_.Take(c)) {
        case TncLineInput::Event::Break:
            // Ctrl+C in command mode prints no further prompt. It leaves connected_ alone, so a
            // connection outlives the return to command mode.
            if (converse_) {
                converse_ = false;
                Prompt(now);
            }
            break;
        case TncLineInput::Event::Line:
            HandleLine(std::exchange(input_.ended, {}), now);
            break;
        case TncLineInput::Event::None:
            break;
        }
    }
}

void TncSimulator::HandleLine(const std::string& line, SimInstant now) {
    const std::string myCall = commands_.Parameter("MYCALL");
    if (converse_) {
        // An empty line makes no packet, and no prompt follows any line in converse mode.
        if (line.empty()) return;
        std::string to = connected_.empty() ? commands_.UnprotoPath() : connected_;
        log_.Transmitted(myCall + ">" + to, line, now.wall);
        return;
    }
    TncCommandResult result = commands_.Execute(line);
    for (const std::string& reply : result.replies) Emit(reply, now);
    switch (result.action) {
    case TncAction::Converse:
        // Returns without a prompt, since the next line is packet text and not a command.
        converse_ = true;
        return;
    case TncAction::Disconnect:
        // EndConnection prints its own prompt, so the return prevents a second "cmd:". With no
        // connection the command only brings the prompt back.
        if (!connected_.empty()) {
            EndConnection(now);
            return;
        }
        break;
    case TncAction::SetClock:
        // The offset is the typed time less the local time now: 12:00:00 typed at 11:58:30 gives
        // 90 seconds, which Clock adds from then on.
        clockOffset_ = LocalSecondsFromCivil({result.clock.year, result.clock.month,
                                              result.clock.day, result.clock.hour,
                                              result.clock.minute, result.clock.second, 0}) -
                       LocalSeconds(now.wall);
        break;
    case TncAction::ShowClock:
        Emit("DAYTIME " + ClockText(now.wall), now);
        break;
    case TncAction::None:
        break;
    }
    Prompt(now);
}

void TncSimulator::EndConnection(SimInstant now) {
    Emit("*** DISCONNECTED", now);
    connected_.clear();
    converse_ = false;
    Prompt(now);
}

// The time stamp comes from the TNC's clock, not the computer's: day 5 at 14:07 gives "051407".
void TncSimulator::Play(const ScriptEntry& entry, SimInstant now) {
    CivilTime t = Clock(now.wall);
    char dayHourMinute[16];
    std::snprintf(dayHourMinute, sizeof dayHourMinute, "%02d%02d%02d", t.day, t.hour, t.minute);
    std::string text = ExpandTrafficText(entry.text, options_.myCall, dayHourMinute);

    switch (entry.kind) {
    case ScriptEntry::Kind::Packet:
        // The TNC shows no monitored traffic while connected (MCON OFF).
        if (commands_.On("MONITOR") && (connected_.empty() || commands_.On("MCON")))
            Emit(text, now);
        break;
    case ScriptEntry::Kind::Connect:
        if (!connected_.empty()) break;  // busy: the caller is turned away
        connected_ = text;
        converse_ = true;
        Emit("*** CONNECTED to " + connected_ + " [" + ClockText(now.wall) + "]", now);
        break;
    case ScriptEntry::Kind::Type:
        if (!connected_.empty()) Emit(text, now);
        break;
    case ScriptEntry::Kind::Disconnect:
        if (!connected_.empty()) EndConnection(now);
        break;
    case ScriptEntry::Kind::Delay:
        break;
    }
}

namespace {
constexpr double MaxConnectWait = 10.0;
}  // namespace

// Converse mode without a connection means the program is sending a packet of its own. Only the
// front entry is looked at, which keeps the entries behind it in order. The comparison is strict,
// so a connect held since 100 plays at 110, exactly when NextOutputTime asks to be woken.
bool TncSimulator::ConnectWaits(double monotonic) const {
    return !held_.empty() && held_.front().kind == ScriptEntry::Kind::Connect && converse_ &&
           connected_.empty() && monotonic < heldSince_ + MaxConnectWait;
}

// Waiting text comes first, then held entries, then the script. Once the script has ended the sum
// stays infinity.
double TncSimulator::NextOutputTime() const {
    if (!output_.empty()) return outputTime_;
    if (!held_.empty()) {
        // A connect waits until the time runs out, or the program's Ctrl+C (a receive) ends it.
        const bool connect = held_.front().kind == ScriptEntry::Kind::Connect && converse_ &&
                             connected_.empty();
        return connect ? heldSince_ + MaxConnectWait : heldSince_;
    }
    return start_ + player_.NextTime();
}

std::string TncSimulator::TakeOutput(SimInstant now) {
    // The player counts from 0, so the start time is taken off here and added back in
    // NextOutputTime.
    for (const ScriptEntry& entry : player_.TakeDue(now.monotonic - start_)) {
        if (held_.empty()) heldSince_ = now.monotonic;
        held_.push_back(entry);
    }
    while (!held_.empty() && !ConnectWaits(now.monotonic)) {
        ScriptEntry entry = std::move(held_.front());
        held_.pop_front();
        // The entry that moves to the front counts its wait from now, not from when it fell due.
        heldSince_ = now.monotonic;
        Play(entry, now);
    }
    return std::exchange(output_, {});
}

}  // namespace vtl
