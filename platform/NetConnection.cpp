/*
 * Cuts received bytes into lines; HasNetLine tests the same condition under which TakeNetLine
 * gives a line, so the two must change together.
 */
#include "platform/NetConnection.h"

#include <utility>

namespace vtl {

bool HasNetLine(const std::string& received, bool closed) {
    return received.find('\n') != std::string::npos || (closed && !received.empty());
}

std::optional<std::string> TakeNetLine(std::string& received, bool closed) {
    const std::size_t end = received.find('\n');
    if (end == std::string::npos) {
        if (!closed || received.empty()) return std::nullopt;
        return std::exchange(received, {});  // a last line without its end
    }
    std::string line = received.substr(0, end);
    received.erase(0, end + 1);
    // Removes one CR only; a bare LF gives an empty line, not nullopt.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace vtl
