/*
 * Carries bytes between a simulated device and a receive buffer. Output moves only when Deliver
 * runs, which Waiting does on each call and ReadChar just when the buffer is empty. While it
 * lives, the port's raw address stands in the shared open list; the destructor takes it out.
 */
#include "platform/SimSerialPort.h"

#include <algorithm>

namespace vtl {

SimSerialPort::SimSerialPort(std::shared_ptr<SimPortState> state, std::string name,
                             std::shared_ptr<SimDevice> device, int capacity)
    : state_(std::move(state)),
      name_(std::move(name)),
      deviceName_("sim:" + name_),
      device_(std::move(device)),
      buffer_(capacity) {
    // Like the real port: what the device said before the port was opened is gone.
    if (device_->NextOutputTime() <= state_->elapsed) device_->TakeOutput(state_->elapsed);
    state_->open.push_back(this);
}

SimSerialPort::~SimSerialPort() { std::erase(state_->open, this); }

bool SimSerialPort::Deliver() {
    if (device_->NextOutputTime() > state_->elapsed) return false;
    const std::string bytes = device_->TakeOutput(state_->elapsed);
    buffer_.Put(bytes);
    // Output that was due but turned out empty doesn't count as arrival.
    return !bytes.empty();
}

int SimSerialPort::Waiting() {
    Deliver();
    return buffer_.Size();
}

int SimSerialPort::ReadChar() {
    if (buffer_.Size() == 0) Deliver();
    return buffer_.Take();
}

void SimSerialPort::Write(std::string_view bytes) {
    state_->written[name_].append(bytes);
    device_->Receive(bytes, state_->elapsed);
}

}  // namespace vtl
