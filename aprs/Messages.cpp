// The receiving side of messaging: the acknowledgement of a message to this station and the
// guard that keeps a repeated message from being answered and stored twice.
#include "aprs/Messages.h"

#include "aprs/TransmitPacket.h"
#include "program/Program.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int AddresseeWidth = 9;
constexpr long RepeatGuardSeconds = 180;

// Senders keep their place in the 9-character addressee field of the acknowledgement.
std::string SenderOf(const std::string& line, int arrow) {
    return TextHead(TextHead(line, arrow - 1), AddresseeWidth);
}

}  // namespace

void ResetLastAckTime(Program& program) { program.Messaging.LastAckTime = 0; }

void AcknowledgeMessage(Program& program) {
    const std::string& line = program.TncLine;
    MessageStateData& state = program.Messaging;
    if (TextFind(line, ":ack") > 0) return;
    int arrow = TextFind(line, ">");
    if (arrow < 3) return;
    state.LastMessageSender = SenderOf(line, arrow);

    // A station repeats a message until it hears the acknowledgement; within three minutes
    // the same sender and ending count as the same message.
    std::string key = state.LastMessageSender + TextTail(line, 3);
    double now = program.clock.Now().SecondsSinceMidnight();
    if (key == state.LastAckKey && now < state.LastAckTime + RepeatGuardSeconds) return;
    state.LastAckKey = key;
    state.LastAckTime = static_cast<long>(RoundToInteger(now));

    // The last two characters are the message number and the line's carriage return.
    std::string ack = state.LastMessageSender;
    ack += Blanks(AddresseeWidth - static_cast<int>(ack.size())) + ":ack" + TextTail(line, 2);
    RemoveChar(ack, "}");
    TransmitPacket(program, ack);

    // Storing redraws the status line, now with the message mark.
    program.MessageWaiting = 1;
    StoreMessage(program);
}

}  // namespace vtl
