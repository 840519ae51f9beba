// "//BYE": the TNC leaves converse mode and disconnects the station.
#include "program/Program.h"
#include "program/TransmitQueue.h"
#include "util/Text.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult Disconnect(Program& program, const TncLineValue&) {
    program.transmit.QueueReplyCommand(CharText(3));
    program.transmit.QueueReplyCommand("D");
    return CommandResult::Continue;
}

}  // namespace vtl
