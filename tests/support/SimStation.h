// A station on a simulated port: sends a record every `interval` seconds, taken from a
// function of the record number, so a test can change fields, drop characters or switch mode.
#pragma once

#include <functional>
#include <string>

#include "platform/Platform.h"
#include "platform/SimDevice.h"

namespace vtl::test {

class SimStation : public SimDevice {
public:
    using LineFor = std::function<std::string(int recordNumber)>;

    explicit SimStation(LineFor lineFor, double interval = 1.9, double firstAt = 0.5)
        : lineFor_(std::move(lineFor)), interval_(interval), next_(firstAt) {}

    double NextOutputTime() override { return silent_ ? Forever : next_; }
    std::string TakeOutput(double now) override {
        std::string out;
        while (!silent_ && next_ <= now) {
            out += lineFor_(count_++);
            next_ += interval_;
        }
        return out;
    }
    void Receive(std::string_view, double) override {}

    // The next record at `when`: for a station made to wait (`firstAt` Forever) until a test
    // starts it.
    void StartAt(double when) { next_ = when; }
    void SetSilent(bool silent) { silent_ = silent; }
    int Sent() const { return count_; }

private:
    LineFor lineFor_;
    double interval_;
    double next_;
    int count_ = 0;
    bool silent_ = false;
};

}  // namespace vtl::test
