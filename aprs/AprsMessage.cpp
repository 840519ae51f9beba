#include "aprs/AprsMessage.h"

#include <cctype>

namespace vtl {

namespace {

constexpr std::size_t AddresseeWidth = 9;
constexpr std::size_t MaxIdLength = 5;

bool IsIdCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The nine characters of the addressee field, blanks at the end removed; nothing when the
// field holds a ":" (then it is no addressee field).
std::optional<std::string> Addressee(const std::string& field) {
    if (field.find(':') != std::string::npos) return std::nullopt;
    const std::size_t end = field.find_last_not_of(' ');
    if (end == std::string::npos) return std::nullopt;
    return field.substr(0, end + 1);
}

}  // namespace

std::string MessageIdOf(const std::string& text) {
    const std::size_t brace = text.rfind('{');
    if (brace == std::string::npos) return {};
    std::string id = text.substr(brace + 1);
    const std::size_t close = id.find('}');
    if (close != std::string::npos) id.resize(close);
    if (id.empty() || id.size() > MaxIdLength) return {};
    for (char c : id)
        if (!IsIdCharacter(c)) return {};
    return id;
}

std::optional<AprsMessage> ReadAprsMessage(const std::string& info) {
    AprsMessage message;
    std::size_t start = 0;
    if (info.size() > AddresseeWidth + 1 && info[0] == ':' && info[AddresseeWidth + 1] == ':') {
        message.standardForm = true;
        start = 1;
    } else if (info.size() <= AddresseeWidth || info[AddresseeWidth] != ':') {
        return std::nullopt;
    }
    std::optional<std::string> addressee = Addressee(info.substr(start, AddresseeWidth));
    if (!addressee) return std::nullopt;
    message.addressee = *addressee;
    message.text = info.substr(start + AddresseeWidth + 1);
    // An acknowledgement or rejection carries the id after its word, with no "{".
    const bool reply = message.text.find('{') == std::string::npos;
    message.isAck = reply && message.text.starts_with("ack");
    message.isRej = reply && message.text.starts_with("rej");
    if (!message.isAck && !message.isRej) message.id = MessageIdOf(message.text);
    return message;
}

}  // namespace vtl
