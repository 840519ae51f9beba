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

bool SimSerialPort::Deliver(bool onlyWhatFits) {
    if (device_->NextOutputTime() <= state_->elapsed) held_ += device_->TakeOutput(state_->elapsed);
    const std::size_t count =
        onlyWhatFits ? std::min(held_.size(), static_cast<std::size_t>(buffer_.Room())) : held_.size();
    if (count == 0) return false;
    buffer_.Put(std::string_view(held_).substr(0, count));
    held_.erase(0, count);
    return true;
}

double SimSerialPort::NextOutputTime() const {
    if (!held_.empty() && (!loopReading_ || buffer_.Room() > 0)) return state_->elapsed;
    return device_->NextOutputTime();
}

// The reader takes at its own pace: what is due waits for room.
int SimSerialPort::Waiting() {
    Deliver(OnlyWhatFits);
    return buffer_.Size();
}

int SimSerialPort::ReadChar() {
    if (buffer_.Size() == 0) Deliver(OnlyWhatFits);
    return buffer_.Take();
}

void SimSerialPort::Write(std::string_view bytes) {
    state_->written[name_].append(bytes);
    device_->Receive(bytes, state_->elapsed);
}

}  // namespace vtl
