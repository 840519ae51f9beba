// A simulated device that sends given bytes at given times and records what it hears. Times
// are the simulation's elapsed seconds.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/SimDevice.h"

namespace vtl {

class ScriptedDevice : public SimDevice {
public:
    // Sends are kept in time order; sends for the same time keep the order they were given in.
    void SendAt(double atElapsed, std::string bytes);
    // Sends at the latest time the simulation has shown the device (its last take or receive).
    void SendNow(std::string bytes);

    const std::string& Received() const { return received_; }
    // Each write the device heard, with the time it heard it.
    const std::vector<std::pair<double, std::string>>& ReceiveLog() const { return log_; }

    double NextOutputTime() override;
    std::string TakeOutput(double now) override;
    void Receive(std::string_view bytes, double now) override;

private:
    struct Send {
        double at;
        std::string bytes;
    };
    std::deque<Send> sends_;
    std::string received_;
    std::vector<std::pair<double, std::string>> log_;
    double lastSeen_ = 0.0;
};

}  // namespace vtl
