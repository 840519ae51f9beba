/*
 * Queues the text as a command step, written unfiltered once due.
 */
#include "program/TncSend.h"

#include "program/Program.h"

namespace vtl {

void SendToTnc(Program& program, const std::string& text) {
    program.transmit.Queue(CommandTransmission(text));
}

}  // namespace vtl
