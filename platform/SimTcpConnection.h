// The simulation's network: a test stands a SimServer at a host and port, and connections the
// program opens to it follow the server's script on the simulated clock. Nothing leaves the
// process.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/NetConnection.h"

namespace vtl {

// The far end, as a test scripts it.
struct SimServer {
    enum class Connect { Accept, Refuse, NoRoute, Silent };  // Silent: never answers the connect
    Connect connect = Connect::Accept;
    double connectDelay = 0.05;
    std::string greeting = "# simulated server\r\n";  // sent when the connection opens
    // Called for every whole line (without CR LF) the program writes, with the simulated time;
    // returns what the server sends back after `answerDelay` ("" for nothing).
    std::function<std::string(const std::string& line, double now)> answer;
    double answerDelay = 0.05;
    bool closeAfterAnswer = false;  // hangs up right after the first answer
    bool closeWhenClientFinishes = true;

    // What the server saw.
    int connections = 0;
    std::string received;  // every byte of every connection
    std::vector<std::string> lines;
    int finishes = 0;  // connections the program half-closed
};

struct SimNetState;

class SimTcpConnection : public NetConnection {
public:
    SimTcpConnection(std::shared_ptr<SimNetState> net, std::shared_ptr<SimServer> server);
    ~SimTcpConnection() override;
    SimTcpConnection(const SimTcpConnection&) = delete;
    SimTcpConnection& operator=(const SimTcpConnection&) = delete;

    NetState State() override { return state_; }
    NetFailure Failure() const override { return failure_; }
    const std::string& FailureText() const override { return failureText_; }
    std::optional<std::string> TakeLine() override;
    bool HasLine() const override { return HasNetLine(in_, state_ == NetState::Closed); }
    void Write(std::string_view bytes) override;
    void FinishSending() override;
    bool AllSent() override { return true; }

    // For the platform's wait.
    double NextEventTime() const;
    bool DeliverDue(double now);

private:
    enum class Kind { Open, Refused, NoRoute, Data, Close };
    struct Event {
        double at;
        Kind kind;
        std::string bytes;
    };
    void Schedule(double at, Kind kind, std::string bytes = {});

    std::shared_ptr<SimNetState> net_;
    std::shared_ptr<SimServer> server_;
    NetState state_ = NetState::Connecting;
    NetFailure failure_ = NetFailure::None;
    std::string failureText_;
    std::deque<Event> events_;
    std::string in_;
    std::string partial_;  // what the program wrote since its last line end
    bool answered_ = false;
};

// What the simulated connections share with their platform.
struct SimNetState {
    std::function<double()> now;
    std::vector<SimTcpConnection*> open;
};

}  // namespace vtl
