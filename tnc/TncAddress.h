// Where a network TNC is: "agw://HOST:PORT" (default port 8000), "kiss://HOST:PORT" (8001), or
// "kiss:/dev/ttyX" for a KISS TNC on a serial line. HOST may be a name, an IPv4 address or an
// IPv6 one in brackets.
#pragma once

#include <optional>
#include <string>

namespace vtl {

struct TncAddress {
    enum class Protocol { Agw, Kiss };
    Protocol protocol = Protocol::Agw;
    std::string host;    // empty for a serial line
    std::string port;    // TCP port, as digits
    std::string device;  // the serial line's device

    bool operator==(const TncAddress&) const = default;
};

inline constexpr const char* DefaultAgwPort = "8000";
inline constexpr const char* DefaultKissPort = "8001";

// True when the text is meant as a network TNC (begins with "agw:" or "kiss:").
bool NamesNetworkTnc(const std::string& text);
// nullopt for a text that begins so but is not a whole address (no host, a port that is not
// 1-65535, no device).
std::optional<TncAddress> ParseTncAddress(const std::string& text);
// For messages: "agw 127.0.0.1:8000", "kiss /dev/ttyUSB0" (no "//": a line holding it would be
// taken as a remote command).
std::string TncAddressText(const TncAddress& address);

}  // namespace vtl
