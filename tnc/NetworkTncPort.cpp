#include "tnc/NetworkTncPort.h"

#include <poll.h>
#include <time.h>

#include "platform/SystemClocks.h"
#include "util/Error.h"

namespace vtl {

namespace {

std::unique_ptr<LinkProtocol> ProtocolFor(const TncAddress& address) {
    if (address.protocol == TncAddress::Protocol::Agw) return std::make_unique<AgwProtocol>();
    return std::make_unique<KissProtocol>();
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Strips spaces only. For "  AB " first is 2 and the last non-space is 3, so the length is 3 -
    // 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

NetworkTncPort::NetworkTncPort(std::string name, std::string device, const TncAddress& address,
                               long baud, int capacity)
    : name_(std::move(name)),
      device_(std::move(device)),
      where_(TncAddressText(address)),
      connection_(address, baud),
      protocol_(ProtocolFor(address)),
      tnc_("NOCALL"),
      buffer_(capacity) {
    // The link is not up yet, so this sends nothing, but the protocol still learns of any call set
    // so far.
    PassRequests();
    TakeOutput();
}

void NetworkTncPort::PresetCall(const std::string& call) {
    tnc_.PresetCall(Trimmed(call));
    PassRequests();
}

// What the ring cannot take is dropped here, whole lines, before it could push out lines the
// program has not read; the ring counts the loss and reports it once (error 69).
void NetworkTncPort::TakeOutput() {
    const std::string text = tnc_.TakeOutput();
    if (!text.empty()) buffer_.PutWhole(text);
}

void NetworkTncPort::Hold(std::string bytes) {
    // The oldest frame makes room for the new one, so the queue never exceeds the limit.
    if (held_.size() == HeldFrameLimit) {
        held_.pop_front();
        tnc_.Notice("TNC link down: the oldest held frame was dropped");
    }
    held_.push_back(std::move(bytes));
    tnc_.Notice("TNC link down: frame held until it is back (" + std::to_string(held_.size()) +
                " held)");
}

void NetworkTncPort::PassRequests() {
    for (const TncRequest& request : tnc_.TakeRequests()) {
        // Encoded even while the link is down, because the protocol also updates its own state
        // here. An AGW disconnect yields no bytes and waits for Tick.
        std::string bytes = protocol_->Encode(request);
        if (bytes.empty()) continue;
        if (connection_.Up()) {
            connection_.Send(bytes);
        } else if (request.kind == TncRequest::Kind::SendUi) {
            Hold(std::move(bytes));
        }
        // A call is registered when the link opens; a session cannot outlive its link.
    }
}

void NetworkTncPort::Write(std::string_view bytes) {
    tnc_.FromProgram(bytes, WallClockSeconds());
    PassRequests();
    // A disconnect begins by asking the TNC about the session's frames: at once.
    const double now = MonotonicClockSeconds();
    if (connection_.Up() && now >= protocol_->NextDeadline()) {
        protocol_->Tick(now);
        connection_.Send(protocol_->TakeOutgoing());
    }
    TakeOutput();
}

void NetworkTncPort::HandleOutcome(StreamConnection::Outcome outcome, double now) {
    if (outcome.cameUp) {
        everUp_ = true;
        downReported_ = false;
        returnIsNews_ = episode_.Up(now);
        connection_.Send(protocol_->Opening(tnc_.MyCall()));
        const std::size_t held = held_.size();
        for (const std::string& bytes : held_) connection_.Send(bytes);
        held_.clear();
        tnc_.Notice("TNC link up: " + where_ +
                    (held > 0 ? ", " + std::to_string(held) + " held frame(s) sent" : ""));
    }
    if (!outcome.received.empty()) {
        std::vector<TncEvent> events;
        protocol_->Feed(outcome.received, now, events);
        const double wall = WallClockSeconds();
        for (const TncEvent& event : events) tnc_.OnEvent(event, wall);
        PassRequests();
        if (protocol_->Broken()) {
            StreamConnection::Outcome dropped;
            connection_.Drop("its data could not be read", now, dropped);
            outcome.wentDown = true;
            outcome.why = dropped.why;
        }
    }
    if (outcome.wentDown && !downReported_) {
        downReported_ = true;
        tnc_.LinkLost();
        const std::string what = everUp_ ? "TNC link lost: " : "TNC link not up: ";
        tnc_.Notice(what + where_ + ": " + outcome.why + "; trying again every " +
                    std::to_string(static_cast<int>(StreamConnection::RetryDelay)) + " s");
        if (episode_.Lost(now)) {
            pendingError_ = err::DeviceIo;
            pendingDetail_ = what + where_ + " (" + name_ + "): " + outcome.why;
        }
    }
    TakeOutput();
}

int NetworkTncPort::PollFd(double, short& events) { return connection_.PollFd(events); }

int NetworkTncPort::TakeLossSummary() { return episode_.TakeSummary(MonotonicClockSeconds()); }

bool NetworkTncPort::Service(short revents, double now) {
    // Text already waiting is no news, so only growth of the buffer, or an error to raise, is
    // reported to the caller.
    const int before = buffer_.Size();
    if (revents != 0 || now >= connection_.NextDeadline())
        HandleOutcome(connection_.Service(revents, now), now);
    if (connection_.Up()) {
        if (now >= protocol_->NextDeadline()) protocol_->Tick(now);
        // Fetched even when no Tick was due, since Feed may have left a disconnect to send.
        connection_.Send(protocol_->TakeOutgoing());
    }
    return buffer_.Size() > before || pendingError_ != 0;
}

void NetworkTncPort::Pump() {
    const double now = MonotonicClockSeconds();
    // While the ring holds a quarter or more, the link waits, a look now and then only: what
    // is not read stays with the link (a burst is not lost), and reading at every character
    // would only decode frames for the ring to drop.
    if (buffer_.Size() >= buffer_.Capacity() / 4 && now < lastPump_ + BusyLookInterval &&
        pendingError_ == 0)
        return;
    lastPump_ = now;
    if (buffer_.Size() >= buffer_.Capacity() / 4) {
        // Only the link's state: a loss or a timer, no data.
        if (now >= NextDeadline()) Service(0, now);
        return;
    }
    short events = 0;
    const int fd = connection_.PollFd(events);
    short revents = 0;
    if (fd >= 0) {
        pollfd watch{fd, events, 0};
        if (poll(&watch, 1, 0) > 0) revents = watch.revents;
    }
    if (revents != 0 || now >= NextDeadline()) Service(revents, now);
}

void NetworkTncPort::RaisePendingError() {
    if (pendingError_ == 0) return;
    const int code = pendingError_;
    // Cleared before raising, so the error comes once and the next read carries on.
    pendingError_ = 0;
    RaiseError(code, pendingDetail_);
}

int NetworkTncPort::Waiting() {
    // Pumped first, so a loss found just now is raised by this same call.
    Pump();
    RaisePendingError();
    return buffer_.Size();
}

int NetworkTncPort::ReadChar() {
    // Buffered text is handed out without looking at the link.
    if (buffer_.Size() == 0) Pump();
    RaisePendingError();
    return buffer_.Take();
}

void PresetTncCall(SerialPort& port, const std::string& call) {
    // The cast gives null for any other kind of port.
    if (auto* network = dynamic_cast<NetworkTncPort*>(&port)) network->PresetCall(call);
}

}  // namespace vtl
