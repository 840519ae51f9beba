/*
 * Plays a server's script as a queue of events ordered by time. The constructor queues the outcome
 * of the connect, Write queues replies and FinishSending the hang-up; state changes and incoming
 * bytes take effect only when DeliverDue runs at or after their time. The shared open list holds
 * the connection's raw address until the destructor removes it.
 */
#include "platform/SimTcpConnection.h"

#include <algorithm>
#include <limits>

namespace vtl {

SimTcpConnection::SimTcpConnection(std::shared_ptr<SimNetState> net,
                                   std::shared_ptr<SimServer> server)
    : net_(std::move(net)), server_(std::move(server)) {
    net_->open.push_back(this);
    const double now = net_->now();
    // Without a server the connect fails at the current time, but still through the queue. Such a
    // connection never reaches Open, which is why the later uses of server_ need no null check.
    if (!server_) {
        Schedule(now, Kind::NoRoute);
        return;
    }
    ++server_->connections;
    switch (server_->connect) {
        case SimServer::Connect::Accept: Schedule(now + server_->connectDelay, Kind::Open); break;
        case SimServer::Connect::Refuse: Schedule(now + server_->connectDelay, Kind::Refused); break;
        case SimServer::Connect::NoRoute: Schedule(now + server_->connectDelay, Kind::NoRoute); break;
        // With nothing queued the state stays Connecting and NextEventTime is infinite.
        case SimServer::Connect::Silent: break;
    }
}

SimTcpConnection::~SimTcpConnection() { std::erase(net_->open, this); }

void SimTcpConnection::Schedule(double at, Kind kind, std::string bytes) {
    // Events of equal time keep the order they were scheduled in. A reply and the Close queued
    // after it for the same moment depend on this: Close first would discard the reply.
    const auto after = std::upper_bound(events_.begin(), events_.end(), at,
                                        [](double time, const Event& e) { return time < e.at; });
    events_.insert(after, Event{at, kind, std::move(bytes)});
}

double SimTcpConnection::NextEventTime() const {
    return events_.empty() ? std::numeric_limits<double>::infinity() : events_.front().at;
}

bool SimTcpConnection::DeliverDue(double now) {
    bool any = false;
    // The front is looked at afresh each round, so a greeting that Open schedules for `now`
    // arrives in the same call.
    while (!events_.empty() && events_.front().at <= now) {
        Event event = std::move(events_.front());
        events_.pop_front();
        any = true;
        switch (event.kind) {
            case Kind::Open:
                state_ = NetState::Open;
                if (!server_->greeting.empty()) Schedule(now, Kind::Data, server_->greeting);
                break;
            case Kind::Refused:
                state_ = NetState::Failed;
                failure_ = NetFailure::Refused;
                failureText_ = "Connection refused";
                break;
            case Kind::NoRoute:
                state_ = NetState::Failed;
                failure_ = NetFailure::NoRoute;
                failureText_ = "No route to host";
                break;
            case Kind::Data:
                if (state_ == NetState::Open) in_ += event.bytes;
                break;
            case Kind::Close:
                if (state_ == NetState::Open) state_ = NetState::Closed;
                events_.clear();
                break;
        }
    }
    return any;
}

std::optional<std::string> SimTcpConnection::TakeLine() {
    return TakeNetLine(in_, state_ == NetState::Closed);
}

void SimTcpConnection::Write(std::string_view bytes) {
    if (state_ != NetState::Open) return;
    const double now = net_->now();
    server_->received.append(bytes);
    partial_.append(bytes);
    // Lines may span writes: "AB\r" and then "\nCD" record the line "AB" and leave "CD" in
    // partial_.
    for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
        std::string line = partial_.substr(0, end);
        partial_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        server_->lines.push_back(line);
        if (!server_->answer) continue;
        const std::string reply = server_->answer(line, now);
        // An empty reply doesn't count as the first answer. Once a hang-up is queued, later lines
        // are still recorded and passed to `answer`, but their replies are dropped.
        if (reply.empty() || (answered_ && server_->closeAfterAnswer)) continue;
        Schedule(now + server_->answerDelay, Kind::Data, reply);
        if (server_->closeAfterAnswer) Schedule(now + server_->answerDelay, Kind::Close);
        answered_ = true;
    }
}

void SimTcpConnection::FinishSending() {
    if (state_ != NetState::Open) return;
    ++server_->finishes;
    if (server_->closeWhenClientFinishes) Schedule(net_->now() + server_->answerDelay, Kind::Close);
}

}  // namespace vtl
