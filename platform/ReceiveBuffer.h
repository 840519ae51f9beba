// The receive buffer of a serial port: a ring of fixed capacity.
//
// When a byte comes and the ring is full, the oldest whole line that the reader has not begun
// is given up: the bytes from the end of the reader's current line up to and including the next
// carriage return. The newest text is kept, and the stream the reader sees stays whole lines
// (a station record stays framed, since its line feed follows the carriage return). Only when
// the ring holds no such line is the new byte lost instead, and what follows it up to the next
// carriage return with it; the report then comes before the next byte, so that the reader can
// drop the piece of line it holds.
//
// PutWhole is for a source that can drop at its end instead (text made from a network TNC's
// frames): a line that does not fit is lost whole, and the ring keeps what it holds.
//
// The loss is reported once for the whole episode: error 69, with the number of bytes lost, at
// the first line start after the reader has caught up to less than a quarter of the capacity. That
// report counts as one waiting character, so that a reader that asks Size() comes for it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vtl {

class ReceiveBuffer {
public:
    explicit ReceiveBuffer(int capacity);  // raises 5 unless capacity > 0

    void Put(std::string_view bytes);
    // Lines (up to and including their carriage return) that fit go in; one that does not fit
    // is lost whole, and counted. A line the ring holds a piece of is finished as Put does.
    void PutWhole(std::string_view text);
    int Size() const { return size_ + (ReportDue() ? 1 : 0); }
    int Capacity() const { return static_cast<int>(ring_.size()); }
    // Bytes that go in without a loss.
    int Room() const { return Capacity() - size_; }
    // One byte, -1 when empty; raises 69 (Count(): the bytes lost) when the report is due.
    int Take();
    void Clear();

private:
    bool ReportDue() const;
    bool DropOldestLine();
    std::size_t At(int offset) const {
        return static_cast<std::size_t>((head_ + offset) % Capacity());
    }

    std::vector<std::uint8_t> ring_;
    int head_ = 0;
    int size_ = 0;
    long lost_ = 0;          // bytes lost in the episode not reported yet
    bool lineStart_ = true;  // the last byte taken ended a line
    bool putLineEnd_ = true; // the last byte put (or lost) ended a line
    bool skipping_ = false;  // losing up to and including the next carriage return
    int beforeCut_ = -1;     // bytes to take before a line that lost its end; -1: none
};

}  // namespace vtl
