#include "tnc/AgwFrame.h"

namespace vtl {

namespace {

constexpr std::size_t CallFieldSize = 10;

// The field is NUL padded, not NUL terminated: a call of all ten characters is read back whole.
void PutCall(std::string& bytes, const std::string& call) {
    std::string field = call.substr(0, CallFieldSize);
    field.resize(CallFieldSize, '\0');
    bytes += field;
}

// With no NUL in the field, find gives npos and all ten characters are taken.
std::string GetCall(std::string_view field) {
    const std::size_t end = field.find('\0');
    return std::string(field.substr(0, end));
}

// Lowest byte first: 300 (0x12C) goes out as 2C 01 00 00.
void PutWord(std::string& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t GetWord(std::string_view bytes) {
    std::uint32_t value = 0;
    // Starts at the highest byte. The cast to an unsigned byte keeps values from 0x80 up from
    // being sign-extended into the other bits.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

std::string EncodeAgwFrame(const AgwFrame& frame) {
    std::string bytes;
    bytes += static_cast<char>(frame.port);
    bytes.append(3, '\0');
    bytes += frame.kind;
    bytes += '\0';
    bytes += static_cast<char>(frame.pid);
    bytes += '\0';
    PutCall(bytes, frame.callFrom);
    PutCall(bytes, frame.callTo);
    PutWord(bytes, static_cast<std::uint32_t>(frame.data.size()));
    PutWord(bytes, 0);
    return bytes + frame.data;
}

std::vector<AgwFrame> AgwReader::Feed(std::string_view bytes) {
    std::vector<AgwFrame> frames;
    if (broken_) return frames;
    pending_.append(bytes);
    std::size_t at = 0;
    while (pending_.size() - at >= AgwHeaderSize) {
        const std::string_view header = std::string_view(pending_).substr(at, AgwHeaderSize);
        const std::uint32_t length = GetWord(header.substr(28, 4));
        // Checked before waiting for data, or a bad length would keep the reader collecting bytes
        // for a frame that never ends. Frames completed earlier in this call are still returned.
        if (length > AgwMaxDataLength) {
            broken_ = true;
            pending_.clear();
            return frames;
        }
        // The loop condition guarantees a whole header, so the subtraction cannot wrap. `at` stays
        // on this header, which is read again when more bytes arrive.
        if (pending_.size() - at - AgwHeaderSize < length) break;
        AgwFrame frame;
        frame.port = static_cast<std::uint8_t>(header[0]);
        frame.kind = header[4];
        frame.pid = static_cast<std::uint8_t>(header[6]);
        frame.callFrom = GetCall(header.substr(8, CallFieldSize));
        frame.callTo = GetCall(header.substr(18, CallFieldSize));
        frame.data = pending_.substr(at + AgwHeaderSize, length);
        frames.push_back(std::move(frame));
        at += AgwHeaderSize + length;
    }
    // Drops the finished frames in one go and keeps the start of an incomplete one.
    pending_.erase(0, at);
    return frames;
}

void AgwReader::Reset() {
    pending_.clear();
    broken_ = false;
}

}  // namespace vtl
