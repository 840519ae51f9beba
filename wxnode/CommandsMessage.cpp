// "//MSG": the whole line, "//MSG" included, is stored as a message from the connected station.
#include "aprs/Messages.h"
#include "aprs/TncLineValue.h"
#include "program/Program.h"
#include "program/StatusLine.h"
#include "util/Text.h"
#include "wxnode/Commands.h"

namespace vtl {

CommandResult StoreRemoteMessage(Program& program, const TncLineValue& line) {
    program.MessageWaiting = 1;
    RedrawStatusLineInPlace(program);
    std::string& sender = program.ConnectLog[1];
    sender.resize(static_cast<std::size_t>(RemoveChar(sender, "\r")));
    StoreMessage(program, line.text);
    return CommandResult::Continue;
}

}  // namespace vtl
