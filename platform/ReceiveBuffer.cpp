#include "platform/ReceiveBuffer.h"

#include "util/Error.h"

namespace vtl {

ReceiveBuffer::ReceiveBuffer(int capacity) {
    if (capacity <= 0) RaiseError(err::InvalidArgument, "receive buffer capacity must be positive");
    ring_.resize(static_cast<std::size_t>(capacity));
}

void ReceiveBuffer::Put(std::string_view bytes) {
    const int capacity = Capacity();
    for (char c : bytes) {
        if (size_ == capacity) {
            overflowed_ = true;
            return;
        }
        ring_[static_cast<std::size_t>((head_ + size_) % capacity)] = static_cast<std::uint8_t>(c);
        ++size_;
    }
}

int ReceiveBuffer::Take() {
    if (overflowed_) {
        overflowed_ = false;
        RaiseError(err::BufferOverflow, "serial receive buffer overflowed");
    }
    if (size_ == 0) return -1;
    const int c = ring_[static_cast<std::size_t>(head_)];
    head_ = (head_ + 1) % Capacity();
    --size_;
    return c;
}

void ReceiveBuffer::Clear() {
    head_ = 0;
    size_ = 0;
    overflowed_ = false;
}

}  // namespace vtl
