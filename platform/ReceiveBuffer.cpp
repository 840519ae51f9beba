/*
 * Appends bytes behind the last one held and takes them from head_, so every position is an offset
 * that wraps round the ring. Put and PutWhole choose what to give up when room runs out and add it
 * to lost_; Take turns that sum into one error once ReportDue allows it. skipping_ and putLineEnd_
 * carry an unfinished line from one call to the next.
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
    // With ab CR cd CR ef in a ring of 8, first is 2, second 5 and gone 3, which leaves ab CR ef.
    if (second >= size_) return false;
    // Bytes first+1 .. second go; the reader's current line (0 .. first) moves up to them.
    const int gone = second - first;
    // Runs downwards because the two ranges can overlap; upwards would overwrite bytes not moved
    // yet.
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
            // A ring of 4 holding abcd when e comes sets 4, so the report falls due after the d is
            // taken.
            if (beforeCut_ < 0) beforeCut_ = size_;
        }
        putLineEnd_ = static_cast<std::uint8_t>(c) == CarriageReturn;
        if (skipping_) {
            ++lost_;
            skipping_ = !putLineEnd_;
            continue;
        }
        ring_[At(size_)] = static_cast<std::uint8_t>(c);
        ++size_;
    }
}

void ReceiveBuffer::PutWhole(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find(static_cast<char>(CarriageReturn));
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(0, length);
        text.remove_prefix(length);
        const bool fits = static_cast<int>(line.size()) <= Capacity() - size_;
        if (fits || !putLineEnd_ || skipping_) {
            Put(line);
            continue;
        }
        lost_ += static_cast<long>(line.size());
        putLineEnd_ = static_cast<std::uint8_t>(line.back()) == CarriageReturn;
        // A lost piece without its carriage return makes the next call lose the rest of that line
        // too.
        skipping_ = !putLineEnd_;
    }
}

bool ReceiveBuffer::ReportDue() const {
    if (lost_ == 0 || skipping_) return false;
    if (beforeCut_ >= 0) return beforeCut_ == 0;
    return lineStart_ && size_ < Capacity() / 4;
}

int ReceiveBuffer::Take() {
    if (ReportDue()) {
        // Cleared before raising, so that the next call goes on with the bytes.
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
    putLineEnd_ = true;
    skipping_ = false;
    beforeCut_ = -1;
}

}  // namespace vtl
