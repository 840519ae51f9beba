/*
 * Hands command text to the transmit queue and filters control characters out of converse lines,
 * counting each one in program.TncControlsDropped.
 */
#include "program/TncSend.h"

#include "program/Program.h"
#include "program/TransmitQueue.h"

namespace vtl {

void SendToTnc(Program& program, const std::string& text) {
    QueueTransmission(program, CommandTransmission(text));
}

bool IsTncControl(char c) {
    const unsigned char low = static_cast<unsigned char>(c) & 0x7F;
    return low < 0x20 || low == 0x7F;
}

std::string ConverseLine(Program& program, const std::string& text) {
    std::string line;
    line.reserve(text.size() + 1);
    // Just one trailing carriage return counts as the line end: "AB\r\r" comes out as "AB\r" with
    // one character counted as dropped.
    const std::size_t end = !text.empty() && text.back() == '\r' ? text.size() - 1 : text.size();
    for (std::size_t i = 0; i < end; ++i) {
        if (IsTncControl(text[i])) {
            ++program.TncControlsDropped;
        } else {
            line += text[i];
        }
    }
    return line + '\r';
}

}  // namespace vtl
