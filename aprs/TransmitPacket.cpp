#include "aprs/TransmitPacket.h"

#include "program/Program.h"
#include "program/TncSend.h"

namespace vtl {

void TransmitPacket(Program& program, const std::string& text) {
    SendToTnc(program, "K");
    WaitSeconds(program.platform, 1);
    SendToTnc(program, text);
    WaitSeconds(program.platform, 1);
    SendToTnc(program, std::string(1, '\x03'));
}

}  // namespace vtl
