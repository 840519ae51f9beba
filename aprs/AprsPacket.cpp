/*
 * Cuts a monitored line at its first ">", its first ":" and the first "," between them, without
 * checking callsigns or digipeaters.
 */
#include "aprs/AprsPacket.h"

namespace vtl {

std::optional<AprsPacket> ReadAprsPacket(const std::string& line) {
    const std::size_t arrow = line.find('>');
    const std::size_t colon = line.find(':');
    // An arrow at 0 would leave the source empty; a colon before the arrow means the ">" belongs
    // to the text.
    if (arrow == std::string::npos || arrow == 0 || colon == std::string::npos || colon < arrow)
        return std::nullopt;
    AprsPacket packet;
    packet.source = line.substr(0, arrow);
    const std::string route = line.substr(arrow + 1, colon - arrow - 1);
    const std::size_t comma = route.find(',');
    // With no comma the count is npos, which takes the whole route.
    packet.destination = route.substr(0, comma);
    if (comma != std::string::npos) packet.path = route.substr(comma + 1);
    packet.info = line.substr(colon + 1);
    if (!packet.info.empty() && packet.info.back() == '\r') packet.info.pop_back();
    return packet;
}

}  // namespace vtl
