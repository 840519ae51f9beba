// The one way the program writes to the TNC. Every line and pause is a step of a transmission;
// transmissions go out one after the other, the next step when its pause has passed. An
// unconnected transmission ("K", the packet, Ctrl+C) waits while a station is connected and
// goes out once the session has ended.
//
//   idle --(a transmission may start)--> busy --(step due: write it)--> ... --(last)--> idle
//   busy, unconnected, a station connects: the rest is dropped; if its text had not gone out
//   yet it waits again at the front, to be sent after the session.
//   busy, unconnected, nothing of its text out yet, the TNC has unread text: the next step
//   waits (up to 2 s, and not at the exit) for the loop to read it: it may be a connect notice.
// A connected caller's replies are not refused: one that the caller's budget cannot pay now
// waits until it can (others go past it meanwhile), and a wait of more than 10 s is announced
// to the caller in one line; only a wait of more than 5 minutes is refused, with a line saying
// so. Replies still waiting when the session ends are dropped.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "program/TransmitQueueData.h"

namespace vtl {

class Platform;
class SerialPort;

// The pauses count whole timer ticks, as the PC's did: a second is 18 ticks.
inline double PauseSeconds(int seconds) { return seconds * 18 * (1.0 / 18.2); }

// "K", one second, the text, one second, Ctrl+C; `lead` seconds before the "K".
Transmission PacketTransmission(const std::string& text, double lead = 0);
// Nothing written for `seconds`: what comes after waits.
Transmission PauseTransmission(double seconds);
// One TNC command line (or the operator's key text, as typed: LineEnding::None); never held.
enum class LineEnding { CarriageReturn, None };
Transmission CommandTransmission(const std::string& text,
                                 LineEnding ending = LineEnding::CarriageReturn);

inline constexpr std::size_t MaxWaitingTransmissions = 32;

// What the queue needs of the rest of the program: the port it writes and whose unread text it
// waits for (none: nothing is written; the port may be opened again meanwhile), the clock of its
// pauses, and the session: its flag (StationConnected, 1 while a station is connected: converse
// text would then go to it) and its number (AccessCount, counted up at each connect).
struct TransmitLinks {
    Platform& clock;
    const std::unique_ptr<SerialPort>& port;
    const int& stationConnected;
    const int& session;
};

class TransmitQueue {
public:
    explicit TransmitQueue(TransmitLinks links) : links_(links) {}
    TransmitQueue(const TransmitQueue&) = delete;
    TransmitQueue& operator=(const TransmitQueue&) = delete;

    // Queues it and writes at once what is already due. A transmission asked for by a station
    // is refused when that station's budget cannot pay for it, and any is refused when the
    // queue already holds MaxWaitingTransmissions; not so a connected caller's replies (above).
    // A beacon while another waits is dropped (one is enough). Returns whether it was queued.
    bool Queue(Transmission transmission);
    // Writes the steps that are due. Called by every pass of the main loop and by the waits.
    void Serve();
    // Monotonic time of the next step, Forever when nothing is due to be written.
    double NextDeadline() const;
    bool Idle() const;
    // Serves the queue in blocking waits until nothing more can go out (held transmissions
    // stay) or `seconds` have passed: the orderly exit must not leave the TNC in converse mode.
    void Finish(double seconds);
    // An unconnected transmission is waiting for the session to end (shown on the status row).
    bool Held() const;

    // The replies to one command line are gathered and queued as one transmission, so that a
    // reply for a station that is not connected goes out in one converse-mode window.
    void BeginReplies(const std::string& source);
    // A line for the station; queued at once when no replies are being gathered.
    void QueueReplyLine(const std::string& text);
    // A TNC command among the replies (Ctrl+C, "D", a digipeater path), after `pauseBefore`.
    void QueueReplyCommand(const std::string& text, double pauseBefore = 0);
    void QueueReplyPause(double seconds);
    void EndReplies();

    // Transmissions not sent: over a station's budget or the queue full.
    int Refused() const { return q_.refused; }
    // Control characters kept out of converse lines (they came from the air).
    long ControlsDropped() const { return controlsDropped_; }

private:
    bool SessionOpen() const { return links_.stationConnected == 1; }
    bool Held(const Transmission& t) const;
    bool Eligible(const Transmission& t, double now) const;
    bool SessionOver(const Transmission& t) const;
    void DropEndedSession();
    bool WaitsForTncInput() const;
    bool StartNext(double now);
    void WriteStep(const TransmitStep& step);
    void QueueSessionLine(const std::string& text, int session);
    bool WaitForBudget(Transmission& transmission);

    TransmitLinks links_;
    TransmitQueueData q_;
    long controlsDropped_ = 0;
};

}  // namespace vtl
