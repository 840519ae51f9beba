// "//BYE": the TNC leaves converse mode and disconnects the station.
#include "program/Program.h"
#include "program/TncSend.h"
#include "util/Text.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult Disconnect(Program& program) {
    SendToTnc(program, CharText(3));
    SendToTnc(program, "D");
    return CommandResult::Continue;
}

}  // namespace vtl
