/*
 * Turns a text into a transmission charged to its source station and queues it, then redraws the
 * status row if the queue is held.
 */
#include "aprs/TransmitPacket.h"

#include "program/Program.h"
#include "program/StatusLine.h"
#include "program/TransmitQueue.h"

namespace vtl {

bool TransmitPacket(Program& program, const std::string& text, const std::string& source) {
    Transmission packet = PacketTransmission(text);
    packet.source = source;
    bool queued = program.transmit.Queue(std::move(packet));
    if (program.transmit.Held()) RedrawStatusLineInPlace(program);
    return queued;
}

}  // namespace vtl
