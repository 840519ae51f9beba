// The receiving side of messaging: bulletins stored, a message to this station acknowledged
// and stored, and the guard that keeps a repeated message from being stored twice.
#include "aprs/Messages.h"

#include "aprs/AprsMessage.h"
#include "aprs/SourceCall.h"
#include "aprs/TncLineValue.h"
#include "aprs/TransmitPacket.h"
#include "program/Program.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr int AddresseeWidth = 9;
constexpr long RepeatGuardSeconds = 180;

std::string WithoutBlanksAtEnd(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string PaddedAddressee(const std::string& call) {
    return call + Blanks(AddresseeWidth - static_cast<int>(call.size()));
}


}  // namespace

void ResetLastAckTime(Program& program) { program.Messaging.LastAckTime = 0; }

void ReceiveMessage(Program& program, const TncLineValue& line) {
    if (line.kind != TncLineKind::MonitoredPacket) return;
    const std::optional<AprsMessage> message = ReadAprsMessage(line.packet.information);
    if (!message) return;
    if (message->IsBulletin()) {
        program.MessageWaiting = 1;
        StoreMessage(program, line.text);
    } else if (message->addressee == WithoutBlanksAtEnd(program.config.MyCall)) {
        AcknowledgeMessage(program, line, *message);
    }
}

void AcknowledgeMessage(Program& program, const TncLineValue& tncLine,
                        const AprsMessage& message) {
    const std::string& source = tncLine.packet.source;
    const std::string& line = tncLine.text;
    MessageStateData& state = program.Messaging;
    // Acknowledgements and rejections are neither answered nor stored.
    if (message.isAck || message.isRej) return;
    if (source.size() < 2) return;
    // Sender and id go back on the air: a message whose fields are anything but a call sign
    // and an id is stored but never answered (a Ctrl+C in either would become a TNC command);
    // a message without an id asks for no acknowledgement.
    const bool answerable = IsValidSourceCall(source) && !message.id.empty();

    // A station repeats a message until it hears the acknowledgement, so every copy is
    // answered (the last answer may have been lost); a copy within three minutes of the last
    // one, the same sender and ending, is the same message and is stored once.
    std::string key = TextHead(source, AddresseeWidth) + TextTail(line, 3);
    double now = program.clock.Now().SecondsSinceMidnight();
    const bool repeat = key == state.LastAckKey && now < state.LastAckTime + RepeatGuardSeconds;
    state.LastAckKey = key;
    state.LastAckTime = static_cast<long>(RoundToInteger(now));

    // A station that floods messages gets no more acknowledgements than its share of the
    // channel; the messages are still stored.
    if (answerable) {
        // The default addressee of the next message composed.
        state.LastMessageSender = source;
        // The classic acknowledgement carries the id's last character as the number.
        TransmitPacket(program,
                       program.config.SendsStandardAprs()
                           ? ":" + PaddedAddressee(source) + ":ack" + message.id
                           : PaddedAddressee(source) + ":ack" + message.id.back(),
                       source);
    }

    if (repeat) return;
    // Storing redraws the status line, now with the message mark.
    program.MessageWaiting = 1;
    StoreMessage(program, line);
}

}  // namespace vtl
