/*
 * Converts AX.25 addresses between text such as "N0CALL-9", the Ax25Address struct and the seven
 * bytes sent on the air. Parsing and decoding check what they read and give nullopt for a
 * malformed address; encoding trusts the struct, cutting the call at six characters and the SSID
 * to four bits. Calls are held in upper case, so SameStation can compare them directly.
 */
#include "tnc/Ax25Address.h"

namespace vtl {

namespace {

constexpr std::size_t MaxCallLength = 6;
constexpr int MaxSsid = 15;

bool CallCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Splits at the first dash, so in "A-1-2" the SSID text is "1-2", which is refused as too long.
std::optional<Ax25Address> ParseAx25Address(std::string_view text) {
    Ax25Address address;
    const std::size_t dash = text.find('-');
    const std::string_view call = text.substr(0, dash);
    if (call.empty() || call.size() > MaxCallLength) return std::nullopt;
    for (char c : call) {
        c = Upper(c);
        if (!CallCharacter(c)) return std::nullopt;
        address.call += c;
    }
    if (dash != std::string_view::npos) {
        const std::string_view ssid = text.substr(dash + 1);
        // Two digits at most keep the value below 100, so it cannot overflow before the range
        // check. "-05" is accepted as 5.
        if (ssid.empty() || ssid.size() > 2) return std::nullopt;
        int value = 0;
        for (char c : ssid) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        if (value > MaxSsid) return std::nullopt;
        address.ssid = value;
    }
    return address;
}

std::string Ax25AddressText(const Ax25Address& address) {
    return address.ssid == 0 ? address.call : address.call + "-" + std::to_string(address.ssid);
}

bool SameStation(const Ax25Address& a, const Ax25Address& b) {
    return a.call == b.call && a.ssid == b.ssid;
}

std::string EncodeAx25Address(const Ax25Address& address, bool last) {
    std::string bytes;
    for (std::size_t i = 0; i < MaxCallLength; ++i) {
        const char c = i < address.call.size() ? address.call[i] : ' ';
        bytes += static_cast<char>(static_cast<std::uint8_t>(c) << 1);
    }
    // 0x60 sets the two reserved bits. SSID 9 gives 0x60 | 0x12 = 0x72, or 0x73 in the last
    // address.
    std::uint8_t ssidByte = 0x60 | static_cast<std::uint8_t>((address.ssid & 0x0F) << 1);
    if (address.repeated) ssidByte |= 0x80;
    if (last) ssidByte |= 0x01;
    bytes += static_cast<char>(ssidByte);
    return bytes;
}

// `last` is written only on success; after nullopt it still holds the caller's old value.
std::optional<Ax25Address> DecodeAx25Address(std::string_view bytes, bool& last) {
    if (bytes.size() < Ax25AddressSize) return std::nullopt;
    Ax25Address address;
    bool blankSeen = false;
    for (std::size_t i = 0; i < MaxCallLength; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        // The low bit marks the end of the address list and belongs in the seventh byte, so in a
        // character byte it means the data is out of step.
        if ((byte & 0x01) != 0) return std::nullopt;
        const char c = static_cast<char>(byte >> 1);
        if (c == ' ') {
            blankSeen = true;
            continue;
        }
        // Blanks may only pad the end: "AB" and four blanks is a call, "A B" is not.
        if (blankSeen || !CallCharacter(c)) return std::nullopt;
        address.call += c;
    }
    if (address.call.empty()) return std::nullopt;
    const auto ssidByte = static_cast<std::uint8_t>(bytes[6]);
    address.ssid = (ssidByte >> 1) & 0x0F;
    address.repeated = (ssidByte & 0x80) != 0;
    last = (ssidByte & 0x01) != 0;
    return address;
}

}  // namespace vtl
