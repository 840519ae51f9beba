// The AGW packet engine's TCP frames: a 36-byte header, then `dataLength` bytes of data.
//
//   0 port (1) + 3 reserved   4 kind (1) + 1 reserved   6 pid (1) + 1 reserved
//   8 call from (10, NUL padded)   18 call to (10)   28 data length (4, little-endian)
//   32 user (4, reserved)
//
// The reader splits the byte stream into frames. A header whose length is beyond any real
// frame means the stream has lost its place; it cannot be found again, so the reader stops and
// the link is to be opened afresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

inline constexpr std::size_t AgwHeaderSize = 36;
inline constexpr std::uint32_t AgwMaxDataLength = 65536;

struct AgwFrame {
    int port = 0;
    char kind = 0;
    std::uint8_t pid = 0;
    std::string callFrom;  // without the NUL padding
    std::string callTo;
    std::string data;

    bool operator==(const AgwFrame&) const = default;
};

std::string EncodeAgwFrame(const AgwFrame& frame);

class AgwReader {
public:
    // The frames completed by these bytes. After a broken header, nothing more.
    std::vector<AgwFrame> Feed(std::string_view bytes);
    bool Broken() const { return broken_; }
    // Begins a new stream (after a reconnect).
    void Reset();

private:
    std::string pending_;
    bool broken_ = false;
};

}  // namespace vtl
