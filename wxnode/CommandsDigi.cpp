// "//DIGI <command": the text after "<" goes to the TNC as a command, when it is one of the
// digipeater-path commands; anything else is refused with a reply. Without "<" nothing more of
// the line is looked at.
#include "aprs/TncLineValue.h"
#include "program/Program.h"
#include "program/TransmitQueue.h"
#include "util/Text.h"
#include "wxnode/Commands.h"
#include "wxnode/DigiCommandRule.h"

namespace vtl {

CommandResult SendTncCommand(Program& program, const TncLineValue& tncLine) {
    const std::string& line = tncLine.text;
    int p = TextFind(line, "<");
    if (p == 0) return CommandResult::StopLine;
    std::optional<std::string> command = AllowedDigiCommand(TextSlice(line, p + 1));
    if (!command) {
        SendReply(program, "DIGI refused: only UNPROTO call VIA path or DIGIPEAT ON/OFF");
        return CommandResult::Continue;
    }
    program.transmit.QueueReplyCommand(CharText(3));
    program.transmit.QueueReplyCommand(*command, PauseSeconds(1));
    program.transmit.QueueReplyPause(PauseSeconds(2));
    // A connected station's session goes on in converse mode, or every later reply would
    // reach the TNC as a command.
    if (program.StationConnected == 1) program.transmit.QueueReplyCommand("K");
    return CommandResult::Continue;
}

}  // namespace vtl
