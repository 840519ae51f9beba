/*
 * ParseTncAddress picks the protocol from the prefix, then either takes the rest as a device path
 * or splits it into host and port, starting from the protocol's default port. TncAddressText turns
 * the result back into text for messages.
 */
#include "tnc/TncAddress.h"

#include <string_view>

namespace vtl {

namespace {

bool ValidPort(const std::string& port) {
    // Five digits at most keep the value below 100000, so the sum cannot overflow.
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

}  // namespace

bool NamesNetworkTnc(const std::string& text) {
    // Looser than ParseTncAddress: "agw:host" is true here but nullopt there, so a caller can tell
    // a malformed address from other text.
    return text.starts_with("agw:") || text.starts_with("kiss:");
}

std::optional<TncAddress> ParseTncAddress(const std::string& text) {
    TncAddress address;
    std::string_view rest;
    if (text.starts_with("agw://")) {
        address.protocol = TncAddress::Protocol::Agw;
        rest = std::string_view(text).substr(6);
        address.port = DefaultAgwPort;
    } else if (text.starts_with("kiss://")) {
        address.protocol = TncAddress::Protocol::Kiss;
        rest = std::string_view(text).substr(7);
        address.port = DefaultKissPort;
    } else if (text.starts_with("kiss:") && text.size() > 5 && text[5] == '/') {
        address.protocol = TncAddress::Protocol::Kiss;
        address.device = text.substr(5);
        address.port.clear();
        return address;
    } else {
        return std::nullopt;
    }
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    std::string_view host = rest;
    std::string_view port;
    if (rest.starts_with("[")) {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // For "[::1]:8000" the bracket closes at 4, so the host is the 3 characters "::1" and
        // ":8000" is left for the port.
        host = rest.substr(1, close - 1);
        std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return std::nullopt;
            port = after.substr(1);
            if (port.empty()) return std::nullopt;
        }
    } else if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        if (port.empty()) return std::nullopt;
    }
    // Splitting at the last colon leaves colons in the host of an IPv6 address without brackets,
    // and this refuses it: "::1" splits into host ":" and port "1".
    if (host.empty() || (host.find_first_of("/:") != std::string_view::npos && !rest.starts_with("[")))
        return std::nullopt;
    address.host = std::string(host);
    if (!port.empty()) address.port = std::string(port);
    if (!ValidPort(address.port)) return std::nullopt;
    return address;
}

std::string TncAddressText(const TncAddress& address) {
    const std::string protocol = address.protocol == TncAddress::Protocol::Agw ? "agw" : "kiss";
    if (!address.device.empty()) return protocol + " " + address.device;
    // Only an IPv6 host holds a colon; its brackets, removed in parsing, are put back so that the
    // port stays distinct.
    const bool v6 = address.host.find(':') != std::string::npos;
    return protocol + " " + (v6 ? "[" + address.host + "]" : address.host) + ":" + address.port;
}

}  // namespace vtl
