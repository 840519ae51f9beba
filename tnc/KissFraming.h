// KISS framing: FEND, a type byte (port in the high nibble, command in the low), the data with
// FEND and FESC escaped as FESC TFEND and FESC TFESC, FEND. The decoder is a byte-at-a-time
// machine:
//
//   Hunt --FEND--> InFrame --FESC--> Escape --TFEND/TFESC--> InFrame
//                  InFrame --FEND--> frame done (empty ones between two FENDs are fill)
//                  Escape --anything else--> damaged: dropped, Hunt
//                  a frame over the size limit: damaged, Hunt
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

inline constexpr std::uint8_t KissFend = 0xC0;
inline constexpr std::uint8_t KissFesc = 0xDB;
inline constexpr std::uint8_t KissTfend = 0xDC;
inline constexpr std::uint8_t KissTfesc = 0xDD;
inline constexpr int KissDataFrame = 0;

struct KissFrame {
    int port = 0;
    int command = KissDataFrame;
    std::string data;

    bool operator==(const KissFrame&) const = default;
};

std::string EncodeKissFrame(const KissFrame& frame);

class KissDecoder {
public:
    static constexpr std::size_t MaxFrameSize = 4096;

    // The frames completed by these bytes, in order.
    std::vector<KissFrame> Feed(std::string_view bytes);
    // Frames dropped as damaged so far (bad escape, too long).
    int Damaged() const { return damaged_; }

private:
    enum class State { Hunt, InFrame, Escape };
    void Drop();

    State state_ = State::Hunt;
    std::string frame_;
    int damaged_ = 0;
};

}  // namespace vtl
