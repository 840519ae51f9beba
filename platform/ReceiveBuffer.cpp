/*
 * Put appends at head_ + size_ and Take removes at head_, both wrapping through At(). Put counts
 * what it loses in lost_, and Take turns the count into one error when ReportDue allows it, ahead
 * of the next byte.
 */
#include "platform/ReceiveBuffer.h"

#include <string>

#include "util/Error.h"

namespace vtl {

namespace {
constexpr std::uint8_t CarriageReturn = '\r';
}

ReceiveBuffer::ReceiveBuffer(int capacity) {
    if (capacity <= 0) RaiseError(err::InvalidArgument, "receive buffer capacity must be positive");
    ring_.resize(static_cast<std::size_t>(capacity));
}

bool ReceiveBuffer::DropOldestLine() {
    int first = 0;
    while (first < size_ && ring_[At(first)] != CarriageReturn) ++first;
    int second = first + 1;
    while (second < size_ && ring_[At(second)] != CarriageReturn) ++second;
    if (second >= size_) return false;
    // Bytes first+1 .. second go; the reader's current line (0 .. first) moves up to them.
    const int gone = second - first;
    // Copies from the end down because the two ranges can overlap. In "ab\rcd\ref" first is 2 and
    // second 5, so gone is 3: "ab\r" lands on "cd\r", head_ moves on by 3, and "ab\ref" remains.
    for (int k = first; k >= 0; --k) ring_[At(k + gone)] = ring_[At(k)];
    head_ = static_cast<int>(At(gone));
    size_ -= gone;
    lost_ += gone;
    return true;
}

void ReceiveBuffer::Put(std::string_view bytes) {
    const int capacity = Capacity();
    for (char c : bytes) {
        if (!skipping_ && size_ == capacity && !DropOldestLine()) {
            skipping_ = true;
            if (beforeCut_ < 0) beforeCut_ = size_;
        }
        if (skipping_) {
            ++lost_;
            skipping_ = static_cast<std::uint8_t>(c) != CarriageReturn;
            continue;
        }
        ring_[At(size_)] = static_cast<std::uint8_t>(c);
        ++size_;
    }
}

bool ReceiveBuffer::ReportDue() const {
    if (lost_ == 0 || skipping_) return false;
    // A cut line brings the report exactly at the cut, however full the ring is.
    if (beforeCut_ >= 0) return beforeCut_ == 0;
    return lineStart_ && size_ < Capacity() / 4;
}

int ReceiveBuffer::Take() {
    if (ReportDue()) {
        // The episode is closed before the error is raised, so the next call goes on with the
        // bytes.
        const long lost = lost_;
        lost_ = 0;
        beforeCut_ = -1;
        RaiseError(err::BufferOverflow,
                   "serial receive buffer overflowed: " + std::to_string(lost) + " bytes lost",
                   lost);
    }
    if (size_ == 0) return -1;
    const int c = ring_[At(0)];
    head_ = static_cast<int>(At(1));
    --size_;
    if (beforeCut_ > 0) --beforeCut_;
    lineStart_ = c == CarriageReturn;
    return c;
}

void ReceiveBuffer::Clear() {
    head_ = 0;
    size_ = 0;
    lost_ = 0;
    lineStart_ = true;
    skipping_ = false;
    beforeCut_ = -1;
}

}  // namespace vtl
