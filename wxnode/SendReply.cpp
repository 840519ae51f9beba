/*
 * Puts replies on the transmit queue; a list goes line by line through the single-line path.
 */
#include "program/Program.h"
#include "program/TransmitQueue.h"
#include "wxnode/Commands.h"

namespace vtl {

void SendReply(Program& program, const std::string& text) {
    // Only one trailing carriage return is dropped: "A\r\r" queues "A\r". The empty check must
    // come first, since back() needs a character.
    if (!text.empty() && text.back() == '\r') {
        program.transmit.QueueReplyLine(text.substr(0, text.size() - 1));
    } else {
        program.transmit.QueueReplyLine(text);
    }
}

void SendLines(Program& program, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) SendReply(program, line);
}

}  // namespace vtl
