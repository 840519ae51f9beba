#include "program/TransmitQueue.h"

#include <algorithm>
#include <cmath>

#include "program/Program.h"
#include "program/TncSend.h"
#include "platform/Platform.h"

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

bool Held(const Program& program, const Transmission& t) {
    return t.unconnected && program.StationConnected == 1;
}

bool Eligible(const Program& program, const Transmission& t, double now) {
    return !Held(program, t) && t.notBefore <= now;
}

bool SessionOver(const Program& program, const Transmission& t) {
    return t.session >= 0 &&
           (program.StationConnected != 1 || program.AccessCount != t.session);
}

// Replies to a caller who has gone: the TNC, back in command mode, would run them.
void DropEndedSession(Program& program) {
    TransmitQueueData& q = program.transmit;
    std::erase_if(q.waiting, [&](const Transmission& t) { return SessionOver(program, t); });
    if (q.busy && SessionOver(program, q.active)) {
        q.busy = false;
        q.active = {};
    }
}

// Nothing of the transmission has reached the other station yet while the TNC has text for us
// that the loop has not read.
bool WaitsForTncInput(const Program& program) {
    const TransmitQueueData& q = program.transmit;
    return q.busy && q.active.unconnected && !q.wroteConverse && !q.finishing &&
           program.tncPort && program.tncPort->Waiting() > 0;
}

double ConverseBytes(const Transmission& t) {
    std::size_t bytes = 0;
    for (const TransmitStep& step : t.steps)
        if (step.converse) bytes += step.text.size() + 1;
    return static_cast<double>(bytes);
}

void WriteStep(Program& program, const TransmitStep& step) {
    if (!step.writes || !program.tncPort) return;
    // Converse text may come from the air: it passes the one filter (TncSend.h).
    if (step.converse) {
        program.tncPort->Write(
            ConverseLine(program, step.compose ? step.compose(program) : step.text));
    } else {
        program.tncPort->Write(step.endLine ? step.text + "\r" : step.text);
    }
}

bool StartNext(Program& program, double now) {
    TransmitQueueData& q = program.transmit;
    auto it = std::find_if(q.waiting.begin(), q.waiting.end(),
                           [&](const Transmission& t) { return Eligible(program, t, now); });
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

// A station connected while an unconnected transmission was under way: what is left would
// reach that station as connected data, and the closing Ctrl+C would leave the TNC in command
// mode for the session.
void AbortForSession(TransmitQueueData& q) {
    q.busy = false;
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
            t.steps.push_back({step.pauseBefore, "K"});
            TransmitStep line = step;
            line.pauseBefore = PacketPause;
            t.steps.push_back(line);
            inConverse = true;
            continue;
        }
        if (!step.converse && inConverse) {
            t.steps.push_back({PacketPause, CtrlC});
            inConverse = false;
        }
        t.steps.push_back(step);
    }
    if (inConverse) t.steps.push_back({PacketPause, CtrlC});
    return t;
}

// A line to the connected caller, ahead of what waits.
void QueueSessionLine(Program& program, const std::string& text, int session) {
    Transmission t;
    t.steps = {{0, text, true, true, true}};
    t.session = session;
    program.transmit.waiting.push_back(std::move(t));
}

std::string WholeSeconds(double seconds) {
    return std::to_string(static_cast<long>(std::ceil(seconds)));
}

// The session is the caller's: a reply the budget cannot pay now waits until it can. False
// (and the caller told) only past MaxSessionReplyWait, when the caller keeps typing faster
// than anyone could be answered.
bool WaitForBudget(Program& program, Transmission& transmission) {
    TransmitQueueData& q = program.transmit;
    const double now = program.platform.MonotonicSeconds();
    const double cost = ChannelSeconds(static_cast<std::size_t>(ConverseBytes(transmission)));
    const double wait =
        ReserveSendBudget(q.budgets, transmission.source, cost, now, MaxSessionReplyWait);
    // One line for a run of long waits or of refusals, not one for each command.
    if (wait < 0) {
        ++q.refused;
        if (now >= q.refusalNoticeUntil) {
            QueueSessionLine(program, "Too many commands waiting: not answered, ask again later",
                             transmission.session);
            q.refusalNoticeUntil = now + MaxSessionReplyWait;
        }
        return false;
    }
    transmission.notBefore = now + wait;
    if (wait > NoticedWait && now >= q.sessionNoticeUntil) {
        QueueSessionLine(program,
                         "Channel busy: your answer follows in " + WholeSeconds(wait) + " s",
                         transmission.session);
        q.sessionNoticeUntil = transmission.notBefore;
    }
    return true;
}

}  // namespace

Transmission PacketTransmission(const std::string& text, double lead) {
    Transmission t;
    t.unconnected = true;
    t.steps = {{lead, "K"}, {PacketPause, text, true, true, true}, {PacketPause, CtrlC}};
    return t;
}

Transmission PauseTransmission(double seconds) {
    Transmission t;
    t.steps = {{seconds, "", true, false}};
    return t;
}

Transmission CommandTransmission(const std::string& text, bool endLine) {
    Transmission t;
    t.steps = {{0, text, endLine}};
    return t;
}

bool QueueTransmission(Program& program, Transmission transmission) {
    TransmitQueueData& q = program.transmit;
    if (transmission.beacon) {
        bool waiting = std::any_of(q.waiting.begin(), q.waiting.end(),
                                   [](const Transmission& t) { return t.beacon; });
        if (waiting) return true;
    }
    if (!transmission.source.empty() && transmission.session >= 0) {
        if (!WaitForBudget(program, transmission)) return false;
    } else if (!transmission.source.empty()) {
        double cost = ChannelSeconds(static_cast<std::size_t>(ConverseBytes(transmission)));
        if (q.waiting.size() >= MaxWaitingTransmissions ||
            !SpendSendBudget(q.budgets, transmission.source, cost,
                             program.platform.MonotonicSeconds())) {
            ++q.refused;
            return false;
        }
    }
    q.waiting.push_back(std::move(transmission));
    ServeTransmitQueue(program);
    return true;
}

void ServeTransmitQueue(Program& program) {
    TransmitQueueData& q = program.transmit;
    const double now = program.platform.MonotonicSeconds();
    DropEndedSession(program);
    for (;;) {
        if (!q.busy && !StartNext(program, now)) return;
        if (!q.busy) continue;
        if (q.active.unconnected && program.StationConnected == 1) {
            AbortForSession(q);
            continue;
        }
        if (now < q.nextAt) return;
        if (WaitsForTncInput(program)) {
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
        WriteStep(program, step);
    }
}

void FinishTransmissions(Program& program, double seconds) {
    const double end = program.platform.MonotonicSeconds() + seconds;
    program.transmit.finishing = true;
    for (;;) {
        ServeTransmitQueue(program);
        double next = NextTransmitDeadline(program);
        if (next == Forever || next > end) break;
        program.platform.WaitUntil(next);
    }
    program.transmit.finishing = false;
}

double NextTransmitDeadline(const Program& program) {
    const TransmitQueueData& q = program.transmit;
    if (q.busy) {
        if (WaitsForTncInput(program) && q.inputWaitSince >= 0)
            return std::max(q.nextAt, q.inputWaitSince + MaxInputWait);
        return q.nextAt;
    }
    double next = Forever;
    for (const Transmission& t : q.waiting)
        if (!Held(program, t)) next = std::min(next, t.notBefore);
    return next == Forever ? Forever : std::max(next, program.platform.MonotonicSeconds());
}

bool TransmitQueueIdle(const Program& program) {
    return !program.transmit.busy && program.transmit.waiting.empty();
}

bool TransmissionHeld(const Program& program) {
    if (program.StationConnected != 1) return false;
    const auto& waiting = program.transmit.waiting;
    return std::any_of(waiting.begin(), waiting.end(),
                       [](const Transmission& t) { return t.unconnected; });
}

void BeginReplies(Program& program, const std::string& source) {
    TransmitQueueData& q = program.transmit;
    q.collecting = true;
    q.replies = {};
    q.replies.source = source;
}

void QueueReplyLine(Program& program, const std::string& text) {
    TransmitQueueData& q = program.transmit;
    TransmitStep step{0, text, true, true, true};
    if (q.collecting) {
        q.replies.steps.push_back(step);
        return;
    }
    Transmission t;
    t.steps = {step};
    if (program.StationConnected != 1) t = WrapUnconnected(t.steps);
    QueueTransmission(program, std::move(t));
}

void QueueReplyCommand(Program& program, const std::string& text, double pauseBefore) {
    TransmitQueueData& q = program.transmit;
    if (!q.collecting) {
        Transmission t = CommandTransmission(text);
        t.steps[0].pauseBefore = pauseBefore;
        QueueTransmission(program, std::move(t));
        return;
    }
    q.replies.steps.push_back({pauseBefore, text});
}

void QueueReplyPause(Program& program, double seconds) {
    TransmitQueueData& q = program.transmit;
    if (!q.collecting) {
        QueueTransmission(program, PauseTransmission(seconds));
        return;
    }
    q.replies.steps.push_back({seconds, "", true, false});
}

void EndReplies(Program& program) {
    TransmitQueueData& q = program.transmit;
    if (!q.collecting) return;
    q.collecting = false;
    Transmission replies = std::move(q.replies);
    q.replies = {};
    if (replies.steps.empty()) return;
    bool converse = std::any_of(replies.steps.begin(), replies.steps.end(),
                                [](const TransmitStep& s) { return s.converse; });
    if (program.StationConnected != 1 && converse) {
        Transmission wrapped = WrapUnconnected(replies.steps);
        wrapped.source = replies.source;
        replies = std::move(wrapped);
    } else if (program.StationConnected == 1) {
        replies.session = program.AccessCount;
    }
    QueueTransmission(program, std::move(replies));
}

}  // namespace vtl
