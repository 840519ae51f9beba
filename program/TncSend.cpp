#include "program/TncSend.h"

#include "program/Program.h"
#include "program/TransmitQueue.h"

namespace vtl {

void SendToTnc(Program& program, const std::string& text) {
    QueueTransmission(program, CommandTransmission(text));
}

}  // namespace vtl
