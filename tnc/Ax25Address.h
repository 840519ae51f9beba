// One AX.25 address: a call sign of up to six letters and digits, an SSID of 0-15, and the
// bit that says a digipeater has repeated the frame (the command/response bit in the
// destination and source fields). Seven bytes on the air: each character shifted left by
// one, blanks after a short call, then 0b H 1 1 SSID E, E marking the last address.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vtl {

struct Ax25Address {
    std::string call;  // upper case, no blanks
    int ssid = 0;
    bool repeated = false;  // the H bit of a digipeater, the C bit of the others

    bool operator==(const Ax25Address&) const = default;
};

inline constexpr std::size_t Ax25AddressSize = 7;

// "N0CALL", "N0CALL-9" (letters of any case; "-0" is the same as none); nullopt when the call is
// empty, longer than six or not letters and digits, or the SSID is not 0-15.
std::optional<Ax25Address> ParseAx25Address(std::string_view text);
// "N0CALL" or "N0CALL-9"; the repeated bit is not part of the text.
std::string Ax25AddressText(const Ax25Address& address);
// The same call and SSID, whatever the bits.
bool SameStation(const Ax25Address& a, const Ax25Address& b);

// Seven bytes; `last` sets the extension bit. The two reserved bits are sent as 1.
std::string EncodeAx25Address(const Ax25Address& address, bool last);
inline constexpr bool NotLast = false;
// From seven bytes; nullopt for a character that is no letter or digit, a blank inside the
// call, an empty call, or a character byte with its low bit set. `last` gets the extension bit.
std::optional<Ax25Address> DecodeAx25Address(std::string_view bytes, bool& last);

}  // namespace vtl
