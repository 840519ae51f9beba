// The simulated station on the far side of a simulated serial port: the same records as the
// executable sends, on the test platform's clock. Its local time is the start wall time plus
// the simulated seconds, so a test can start it just before midnight and watch the day turn.
// By default each line is handed over whole, at the moment its last character would have
// arrived at 2400 baud.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "platform/SimDevice.h"
#include "sim/StationSimulator.h"

namespace vtl {

class StationSimDevice : public SimDevice {
public:
    StationSimDevice(StationSimOptions options, std::time_t startWall)
        : start_(static_cast<double>(startWall)),
          simulator_(std::move(options), SimInstant{0.0, static_cast<double>(startWall)}) {}

    double NextOutputTime() override { return simulator_.NextOutputTime(); }
    std::string TakeOutput(double now) override {
        return simulator_.TakeOutput({now, start_ + now});
    }
    // The station only talks.
    void Receive(std::string_view, double) override {}

    StationSimulator& Simulator() { return simulator_; }

private:
    double start_;
    StationSimulator simulator_;
};

}  // namespace vtl
