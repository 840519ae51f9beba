/*
 * Builds the packet, hands it to the transmit queue and, whenever transmission is held, redraws
 * the status row even if the packet was not queued.
 */
#include "aprs/TransmitPacket.h"

#include "program/Program.h"
#include "program/StatusLine.h"
#include "program/TransmitQueue.h"

namespace vtl {

bool TransmitPacket(Program& program, const std::string& text, const std::string& source) {
    Transmission packet = PacketTransmission(text);
    packet.source = source;
    bool queued = QueueTransmission(program, std::move(packet));
    if (TransmissionHeld(program)) RedrawStatusLineInPlace(program);
    return queued;
}

}  // namespace vtl
