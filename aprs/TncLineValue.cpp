#include "aprs/TncLineValue.h"

#include "util/Text.h"

namespace vtl {

namespace {

constexpr int CutAfterBlankBeyond = 20;
constexpr std::size_t PromptLength = 4;

std::string WithoutStars(std::string text) {
    std::erase(text, '*');
    return text;
}

// The first element that ends with "*"; elements are dropped from the left while more than
// one character remains.
std::string RelayingDigipeater(std::string path) {
    if (path.find('*') == std::string::npos) return {};
    for (;;) {
        std::size_t comma = path.find(',');
        std::string element = path.substr(0, comma);
        if (!element.empty() && element.back() == '*') return WithoutStars(element);
        if (comma == std::string::npos) return {};
        path.erase(0, comma + 1);
        if (path.size() <= 1) return {};
    }
}

// The header's text before the first ":", a decoration after a "/" (its last two characters)
// left off, from the character after the source's ">": the destination and the path. A
// source's trailing "*" is not counted, so its ">" then stays in front.
std::string RelayedHeader(const std::string& text, std::size_t colon, std::string source) {
    if (source.back() == '*') source.pop_back();
    std::string header = text.substr(0, colon);
    if (header.find('/') != std::string::npos) header.resize(header.size() - 2);
    return TextSlice(header, static_cast<int>(source.size()) + 2);
}

std::optional<PacketParts> ReadHeader(const std::string& text) {
    const std::size_t arrow = text.find('>');
    const std::size_t colon = text.find(':');
    if (arrow == std::string::npos || arrow == 0 || colon == std::string::npos || colon < arrow)
        return std::nullopt;
    PacketParts parts;
    parts.source = text.substr(0, arrow);
    const std::string route = text.substr(arrow + 1, colon - arrow - 1);
    const std::size_t comma = route.find(',');
    parts.destination = route.substr(0, comma);
    if (comma != std::string::npos) parts.path = route.substr(comma + 1);
    parts.repeatedBy = RelayingDigipeater(RelayedHeader(text, colon, parts.source));
    parts.information = text.substr(colon + 1);
    if (!parts.information.empty() && parts.information.back() == '\r')
        parts.information.pop_back();
    if (!parts.information.empty()) parts.dataType = parts.information.front();
    return parts;
}

// Prompts in front of a packet go, four characters at a time while one is left anywhere.
// False when too little of a packet is left.
bool StripPrompts(std::string& text) {
    while (text.find("cmd:") != std::string::npos) {
        text = TextSlice(text, PromptLength + 1);
        if (text.size() < PromptLength) return false;
    }
    return text.find('>') != std::string::npos;
}

std::optional<PacketParts> PacketBehindPrompts(const std::string& text) {
    const std::size_t arrow = text.find('>');
    if (arrow == std::string::npos || arrow < 2) return std::nullopt;
    std::string packet = text;
    if (!StripPrompts(packet)) return std::nullopt;
    return ReadHeader(packet);
}

std::string ReportText(std::string text) {
    const int blank = TextFind(text, " ");
    if (blank > CutAfterBlankBeyond) text = TextHead(text, blank);
    StripPrompts(text);
    return text;
}

TncNotice NoticeOf(const std::string& text) {
    if (TncNoticeAt(text, "** CON") > 0) return TncNotice::Connected;
    if (TncNoticeAt(text, "** DIS") > 0) return TncNotice::Disconnected;
    return TncNotice::None;
}

}  // namespace

TncLineValue ParseTncLine(const std::string& text) {
    TncLineValue line;
    line.text = text;
    line.notice = NoticeOf(text);
    if (std::optional<PacketParts> header = ReadHeader(text)) {
        line.kind = TncLineKind::MonitoredPacket;
        line.packet = std::move(*header);
    } else if (line.notice != TncNotice::None) {
        line.kind = TncLineKind::TncNotice;
    } else if (text.starts_with("cmd:")) {
        line.kind = TncLineKind::Prompt;
    }
    line.behindPrompts = PacketBehindPrompts(text);
    if (line.behindPrompts) line.reportText = ReportText(text);
    return line;
}

int TncNoticeAt(const std::string& text, const std::string& mark) {
    std::size_t at = text.find(mark);
    if (at == std::string::npos) return 0;
    // A monitored packet has its header, and so a ">", before any text of its own.
    if (text.find('>') < at) return 0;
    return static_cast<int>(at) + 1;
}

bool IsCommandLine(const TncLineValue& line) {
    const bool monitored = line.kind == TncLineKind::MonitoredPacket;
    return (monitored ? line.packet.information : line.text).starts_with("//");
}

}  // namespace vtl
