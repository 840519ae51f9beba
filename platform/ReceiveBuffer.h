// The receive buffer of a serial port: a ring of fixed capacity. Bytes that do not fit are
// dropped, as a UART's interrupt handler drops them, and the next read raises error 69.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vtl {

class ReceiveBuffer {
public:
    explicit ReceiveBuffer(int capacity);  // raises 5 unless capacity > 0

    void Put(std::string_view bytes);
    int Size() const { return size_; }
    int Capacity() const { return static_cast<int>(ring_.size()); }
    // One byte, -1 when empty; raises 69 once after bytes were dropped.
    int Take();
    void Clear();

private:
    std::vector<std::uint8_t> ring_;
    int head_ = 0;
    int size_ = 0;
    bool overflowed_ = false;
};

}  // namespace vtl
