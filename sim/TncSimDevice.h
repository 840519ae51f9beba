// The simulated TNC on the far side of a simulated serial port, on the test platform's
// clock: the traffic script runs from simulated time 0 and the TNC's clock starts at the
// start wall time plus the simulated seconds.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SimDevice.h"
#include "sim/TncSimulator.h"

namespace vtl {

class TncSimDevice : public SimDevice {
public:
    TncSimDevice(TncSimOptions options, std::vector<ScriptEntry> script, std::time_t startWall)
        : start_(static_cast<double>(startWall)),
          simulator_(std::move(options), std::move(script), SimInstant{0.0, start_}) {}

    double NextOutputTime() override { return simulator_.NextOutputTime(); }
    std::string TakeOutput(double now) override {
        return simulator_.TakeOutput({now, start_ + now});
    }
    void Receive(std::string_view bytes, double now) override {
        simulator_.Receive(bytes, {now, start_ + now});
    }

    TncSimulator& Simulator() { return simulator_; }

private:
    double start_;
    TncSimulator simulator_;
};

}  // namespace vtl
