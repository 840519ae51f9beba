// An APRS message, bulletin, acknowledgement or rejection, read once from a packet's
// information field. The standard form starts with ":", nine characters of addressee
// (padded with blanks) and ":" (":N0CALL   :Hi there{3"); the classic form of this program's
// older packets has no leading ":" ("N0CALL   :Hi there{3").
#pragma once

#include <optional>
#include <string>

namespace vtl {

struct AprsMessage {
    std::string addressee;  // without its padding blanks
    std::string text;       // everything after the addressee's ":", the id included
    std::string id;         // one to five letters or digits after "{"; empty when none
    bool standardForm = false;
    bool isAck = false;  // "ack" + the id of the message it answers
    bool isRej = false;
    bool IsBulletin() const { return addressee.starts_with("BLN"); }
};

std::optional<AprsMessage> ReadAprsMessage(const std::string& info);

// The message id of a text: after its last "{", up to a "}" (the reply-ack form "{AB}CD" has
// the id "AB"); empty unless one to five letters or digits.
std::string MessageIdOf(const std::string& text);

}  // namespace vtl
