#include "program/TransmitQueue.h"

#include <algorithm>
#include <cmath>

#include "platform/Platform.h"
#include "platform/SerialPort.h"
#include "program/TncControls.h"

namespace vtl {

namespace {

// Around the converse line, for the TNC to switch modes.
const double PacketPause = PauseSeconds(1);
const std::string CtrlC(1, '\x03');

// A connected caller's replies wait at most this long for the caller's budget; the caller is
// told of a wait longer than NoticedWait.
constexpr double MaxSessionReplyWait = 300;
constexpr double NoticedWait = 10;
// An unconnected transmission waits this long at most for the TNC's unread text before its
// converse window opens: that text may say that a station has just connected.
constexpr double MaxInputWait = 2;

// Counts converse text alone, with one byte more per line for its carriage return; command steps
// add nothing to the cost.
double ConverseBytes(const Transmission& t) {
    std::size_t bytes = 0;
    for (const TransmitStep& step : t.steps)
        if (step.converse) bytes += step.text.size() + 1;
    return static_cast<double>(bytes);
}

// A station connected while an unconnected transmission was under way: what is left would
// reach that station as connected data, and the closing Ctrl+C would leave the TNC in command
// mode for the session.
void AbortForSession(TransmitQueueData& q) {
    q.busy = false;
    // The steps are read by index and never removed, so the transmission goes back complete and
    // begins again with its "K". Once converse text has gone out it is not requeued, since that
    // would send the text twice.
    if (!q.wroteConverse) q.waiting.push_front(std::move(q.active));
    q.active = {};
}

// Runs of converse lines each get their own converse-mode window.
Transmission WrapUnconnected(const std::vector<TransmitStep>& steps) {
    Transmission t;
    t.unconnected = true;
    bool inConverse = false;
    for (const TransmitStep& step : steps) {
        if (step.converse && !inConverse) {
            t.steps.push_back({.pauseBefore = step.pauseBefore, .text = "K"});
            TransmitStep line = step;
            line.pauseBefore = PacketPause;
            t.steps.push_back(line);
            inConverse = true;
            continue;
        }
        if (!step.converse && inConverse) {
            t.steps.push_back({.pauseBefore = PacketPause, .text = CtrlC});
            inConverse = false;
        }
        t.steps.push_back(step);
    }
    if (inConverse) t.steps.push_back({.pauseBefore = PacketPause, .text = CtrlC});
    return t;
}

std::string WholeSeconds(double seconds) {
    return std::to_string(static_cast<long>(std::ceil(seconds)));
}

}  // namespace

bool TransmitQueue::Held(const Transmission& t) const { return t.unconnected && SessionOpen(); }

bool TransmitQueue::Eligible(const Transmission& t, double now) const {
    return !Held(t) && t.notBefore <= now;
}

bool TransmitQueue::SessionOver(const Transmission& t) const {
    return t.session >= 0 && (!SessionOpen() || links_.session != t.session);
}

// Replies to a caller who has gone: the TNC, back in command mode, would run them.
void TransmitQueue::DropEndedSession() {
    TransmitQueueData& q = q_;
    std::erase_if(q.waiting, [&](const Transmission& t) { return SessionOver(t); });
    if (q.busy && SessionOver(q.active)) {
        q.busy = false;
        q.active = {};
    }
}

// Nothing of the transmission has reached the other station yet while the TNC has text for us
// that the loop has not read.
bool TransmitQueue::WaitsForTncInput() const {
    const TransmitQueueData& q = q_;
    return q.busy && q.active.unconnected && !q.wroteConverse && !q.finishing && links_.port &&
           links_.port->Waiting() > 0;
}

void TransmitQueue::WriteStep(const TransmitStep& step) {
    if (!step.writes || !links_.port) return;
    // Converse text may come from the air: it passes the one filter (TncControls.h).
    if (step.converse) {
        links_.port->Write(ConverseLine(step.compose ? step.compose() : step.text, controlsDropped_));
    } else {
        links_.port->Write(step.endLine ? step.text + "\r" : step.text);
    }
}

bool TransmitQueue::StartNext(double now) {
    TransmitQueueData& q = q_;
    auto it = std::find_if(q.waiting.begin(), q.waiting.end(),
                           [&](const Transmission& t) { return Eligible(t, now); });
    if (it == q.waiting.end()) return false;
    q.active = std::move(*it);
    q.waiting.erase(it);
    q.busy = !q.active.steps.empty();
    q.nextStep = 0;
    q.wroteConverse = false;
    q.inputWaitSince = -1;
    if (q.busy) q.nextAt = now + q.active.steps[0].pauseBefore;
    return true;
}

// A line to the connected caller, ahead of what waits.
void TransmitQueue::QueueSessionLine(const std::string& text, int session) {
    Transmission t;
    t.steps = {{.text = text, .converse = true}};
    t.session = session;
    q_.waiting.push_back(std::move(t));
}

// The session is the caller's: a reply the budget cannot pay now waits until it can. False
// (and the caller told) only past MaxSessionReplyWait, when the caller keeps typing faster
// than anyone could be answered.
bool TransmitQueue::WaitForBudget(Transmission& transmission) {
    TransmitQueueData& q = q_;
    const double now = links_.clock.MonotonicSeconds();
    const double cost = ChannelSeconds(static_cast<std::size_t>(ConverseBytes(transmission)));
    const double wait =
        ReserveSendBudget(q.budgets, transmission.source, cost, now, MaxSessionReplyWait);
    // One line for a run of long waits or of refusals, not one for each command.
    if (wait < 0) {
        ++q.refused;
        if (now >= q.refusalNoticeUntil) {
            QueueSessionLine("Too many commands waiting: not answered, ask again later",
                             transmission.session);
            q.refusalNoticeUntil = now + MaxSessionReplyWait;
        }
        return false;
    }
    transmission.notBefore = now + wait;
    if (wait > NoticedWait && now >= q.sessionNoticeUntil) {
        QueueSessionLine("Channel busy: your answer follows in " + WholeSeconds(wait) + " s",
                         transmission.session);
        q.sessionNoticeUntil = transmission.notBefore;
    }
    return true;
}

Transmission PacketTransmission(const std::string& text, double lead) {
    Transmission t;
    t.unconnected = true;
    t.steps = {{.pauseBefore = lead, .text = "K"},
               {.pauseBefore = PacketPause, .text = text, .converse = true},
               {.pauseBefore = PacketPause, .text = CtrlC}};
    return t;
}

Transmission PauseTransmission(double seconds) {
    Transmission t;
    t.steps = {{.pauseBefore = seconds, .text = "", .writes = false}};
    return t;
}

Transmission CommandTransmission(const std::string& text, LineEnding ending) {
    Transmission t;
    t.steps = {{.text = text, .endLine = ending == LineEnding::CarriageReturn}};
    return t;
}

bool TransmitQueue::Queue(Transmission transmission) {
    TransmitQueueData& q = q_;
    if (transmission.beacon) {
        bool waiting = std::any_of(q.waiting.begin(), q.waiting.end(),
                                   [](const Transmission& t) { return t.beacon; });
        if (waiting) return true;
    }
    if (!transmission.source.empty() && transmission.session >= 0) {
        if (!WaitForBudget(transmission)) return false;
    } else if (!transmission.source.empty()) {
        double cost = ChannelSeconds(static_cast<std::size_t>(ConverseBytes(transmission)));
        if (q.waiting.size() >= MaxWaitingTransmissions ||
            !SpendSendBudget(q.budgets, transmission.source, cost,
                             links_.clock.MonotonicSeconds())) {
            ++q.refused;
            return false;
        }
    }
    q.waiting.push_back(std::move(transmission));
    Serve();
    return true;
}

void TransmitQueue::Serve() {
    TransmitQueueData& q = q_;
    const double now = links_.clock.MonotonicSeconds();
    DropEndedSession();
    for (;;) {
        if (!q.busy && !StartNext(now)) return;
        if (!q.busy) continue;
        if (q.active.unconnected && SessionOpen()) {
            AbortForSession(q);
            continue;
        }
        if (now < q.nextAt) return;
        if (WaitsForTncInput()) {
            if (q.inputWaitSince < 0) q.inputWaitSince = now;
            if (now < q.inputWaitSince + MaxInputWait) return;
        }
        // The step counts as done before it is written: a port that fails the write must not
        // have it retried at every pass.
        TransmitStep step = q.active.steps[q.nextStep];  // kept whole should it wait again
        if (step.converse) q.wroteConverse = true;
        if (++q.nextStep == q.active.steps.size()) {
            q.busy = false;
            q.active = {};
        } else {
            q.nextAt = now + q.active.steps[q.nextStep].pauseBefore;
        }
        WriteStep(step);
    }
}

void TransmitQueue::Finish(double seconds) {
    const double end = links_.clock.MonotonicSeconds() + seconds;
    q_.finishing = true;
    for (;;) {
        Serve();
        double next = NextDeadline();
        if (next == Forever || next > end) break;
        links_.clock.WaitUntil(next);
    }
    q_.finishing = false;
}

double TransmitQueue::NextDeadline() const {
    const TransmitQueueData& q = q_;
    if (q.busy) {
        if (WaitsForTncInput() && q.inputWaitSince >= 0)
            return std::max(q.nextAt, q.inputWaitSince + MaxInputWait);
        return q.nextAt;
    }
    double next = Forever;
    for (const Transmission& t : q.waiting)
        if (!Held(t)) next = std::min(next, t.notBefore);
    return next == Forever ? Forever : std::max(next, links_.clock.MonotonicSeconds());
}

bool TransmitQueue::Idle() const { return !q_.busy && q_.waiting.empty(); }

bool TransmitQueue::Held() const {
    if (!SessionOpen()) return false;
    const auto& waiting = q_.waiting;
    return std::any_of(waiting.begin(), waiting.end(),
                       [](const Transmission& t) { return t.unconnected; });
}

void TransmitQueue::BeginReplies(const std::string& source) {
    TransmitQueueData& q = q_;
    q.collecting = true;
    q.replies = {};
    q.replies.source = source;
}

void TransmitQueue::QueueReplyLine(const std::string& text) {
    TransmitQueueData& q = q_;
    TransmitStep step{.text = text, .converse = true};
    if (q.collecting) {
        q.replies.steps.push_back(step);
        return;
    }
    Transmission t;
    t.steps = {step};
    if (!SessionOpen()) t = WrapUnconnected(t.steps);
    Queue(std::move(t));
}

void TransmitQueue::QueueReplyCommand(const std::string& text, double pauseBefore) {
    TransmitQueueData& q = q_;
    if (!q.collecting) {
        Transmission t = CommandTransmission(text);
        t.steps[0].pauseBefore = pauseBefore;
        Queue(std::move(t));
        return;
    }
    q.replies.steps.push_back({.pauseBefore = pauseBefore, .text = text});
}

void TransmitQueue::QueueReplyPause(double seconds) {
    TransmitQueueData& q = q_;
    if (!q.collecting) {
        Queue(PauseTransmission(seconds));
        return;
    }
    q.replies.steps.push_back({.pauseBefore = seconds, .text = "", .writes = false});
}

void TransmitQueue::EndReplies() {
    TransmitQueueData& q = q_;
    if (!q.collecting) return;
    q.collecting = false;
    Transmission replies = std::move(q.replies);
    q.replies = {};
    if (replies.steps.empty()) return;
    bool converse = std::any_of(replies.steps.begin(), replies.steps.end(),
                                [](const TransmitStep& s) { return s.converse; });
    if (!SessionOpen() && converse) {
        Transmission wrapped = WrapUnconnected(replies.steps);
        wrapped.source = replies.source;
        replies = std::move(wrapped);
    } else if (SessionOpen()) {
        replies.session = links_.session;
    }
    Queue(std::move(replies));
}

}  // namespace vtl
