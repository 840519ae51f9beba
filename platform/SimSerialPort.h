// A serial port of the simulation: a receive buffer like the real port's, filled from a
// SimDevice as its output falls due, and writes handed to the device at the current time.
// What the buffer has no room for waits on the device's side (as in a pseudo-terminal) when
// the reader takes it or the main loop reads the port; a wait outside the loop moves it all
// into the buffer, which counts the loss.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ReceiveBuffer.h"
#include "platform/SerialPort.h"
#include "platform/SimDevice.h"

namespace vtl {

class SimSerialPort;

// What the simulated ports share with their platform.
struct SimPortState {
    double elapsed = 0.0;
    std::map<std::string, std::string> written;
    std::vector<SimSerialPort*> open;
};

class SimSerialPort : public SerialPort {
public:
    SimSerialPort(std::shared_ptr<SimPortState> state, std::string name,
                  std::shared_ptr<SimDevice> device, int capacity);
    ~SimSerialPort() override;
    SimSerialPort(const SimSerialPort&) = delete;
    SimSerialPort& operator=(const SimSerialPort&) = delete;

    int Waiting() override;
    int ReadChar() override;
    void Write(std::string_view bytes) override;
    const std::string& Name() const override { return name_; }
    const std::string& Device() const override { return deviceName_; }
    void SetLoopReading(bool on) override { loopReading_ = on; }

    // For the platform's waits: moves the device's output that is due into the buffer; true
    // when bytes came.
    bool Deliver() { return Deliver(loopReading_); }
    double NextOutputTime() const;

private:
    static constexpr bool OnlyWhatFits = true;  // what finds no room stays in the device
    bool Deliver(bool onlyWhatFits);

    std::shared_ptr<SimPortState> state_;
    std::string name_;
    std::string deviceName_;
    std::shared_ptr<SimDevice> device_;
    ReceiveBuffer buffer_;
    std::string held_;  // due, not yet in the buffer
    bool loopReading_ = false;
};

}  // namespace vtl
