#include "tnc/Ax25Frame.h"

namespace vtl {

namespace {

// Destination and source precede the digipeaters in the address field: 2 + 8 = 10.
constexpr std::size_t MaxAddresses = 2 + MaxDigipeaters;

// I frames (low bit 0) and UI frames carry a protocol id.
bool HasPid(std::uint8_t control) { return (control & 0x01) == 0 || (control & 0xEF) == ControlUi; }

}  // namespace

// 0xEF masks out the poll bit (0x10), so control bytes 0x03 and 0x13 both count as UI.
bool IsUiFrame(const Ax25Frame& frame) { return (frame.control & 0xEF) == ControlUi; }

Ax25Frame MakeUiFrame(const Ax25Address& source, const Ax25Address& destination,
                      std::vector<Ax25Address> digipeaters, std::string info) {
    // Control and pid keep their defaults, 0x03 and 0xF0.
    Ax25Frame frame;
    frame.destination = destination;
    frame.destination.repeated = true;  // command: C bit of the destination set
    frame.source = source;
    frame.source.repeated = false;
    frame.digipeaters = std::move(digipeaters);
    for (Ax25Address& digi : frame.digipeaters) digi.repeated = false;
    frame.info = std::move(info);
    return frame;
}

std::string EncodeAx25Frame(const Ax25Frame& frame) {
    std::string bytes = EncodeAx25Address(frame.destination, NotLast);
    bytes += EncodeAx25Address(frame.source, frame.digipeaters.empty());
    for (std::size_t i = 0; i < frame.digipeaters.size(); ++i)
        bytes += EncodeAx25Address(frame.digipeaters[i], i + 1 == frame.digipeaters.size());
    bytes += static_cast<char>(frame.control);
    if (HasPid(frame.control)) bytes += static_cast<char>(frame.pid.value_or(PidNoLayer3));
    bytes += frame.info;
    return bytes;
}

std::optional<Ax25Frame> DecodeAx25Frame(std::string_view bytes) {
    std::vector<Ax25Address> addresses;
    std::size_t at = 0;
    for (bool last = false; !last;) {
        // Checked before each address, so an eleventh is refused and `at` cannot pass the end,
        // which keeps the subtraction from wrapping.
        if (addresses.size() == MaxAddresses || bytes.size() - at < Ax25AddressSize)
            return std::nullopt;
        std::optional<Ax25Address> address = DecodeAx25Address(bytes.substr(at), last);
        if (!address) return std::nullopt;
        addresses.push_back(*address);
        at += Ax25AddressSize;
    }
    if (addresses.size() < 2 || at >= bytes.size()) return std::nullopt;
    Ax25Frame frame;
    frame.destination = addresses[0];
    frame.source = addresses[1];
    frame.digipeaters.assign(addresses.begin() + 2, addresses.end());
    frame.control = static_cast<std::uint8_t>(bytes[at++]);
    // A new frame starts with pid 0xF0, which would be wrong for a frame that carries none.
    frame.pid.reset();
    if (HasPid(frame.control)) {
        if (at >= bytes.size()) return std::nullopt;
        frame.pid = static_cast<std::uint8_t>(bytes[at++]);
    }
    if (bytes.size() - at > MaxInfoLength) return std::nullopt;
    frame.info = std::string(bytes.substr(at));
    return frame;
}

std::string MonitorText(const Ax25Frame& frame) {
    std::string text = Ax25AddressText(frame.source) + ">" + Ax25AddressText(frame.destination);
    // The size is an index no digipeater has, so no "*" appears when none has repeated. Otherwise
    // the highest index wins: true, true, false marks index 1.
    std::size_t lastRepeated = frame.digipeaters.size();
    for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
        if (frame.digipeaters[i].repeated) lastRepeated = i;
    }
    for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
        text += "," + Ax25AddressText(frame.digipeaters[i]);
        if (i == lastRepeated) text += "*";
    }
    return text + ":" + frame.info;
}

}  // namespace vtl
