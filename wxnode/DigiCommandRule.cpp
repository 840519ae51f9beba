/*
 * Decides whether a station's text may go to the TNC as a command. The text is screened for
 * control characters, split into upper-case words and matched against the permitted forms. An
 * accepted command is rebuilt from its checked words, and whatever fits no form gives nullopt.
 */
#include "wxnode/DigiCommandRule.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "util/CallSign.h"
#include "util/Text.h"

namespace vtl {

namespace {

constexpr std::size_t MaxDigipeaters = 8;

bool IsCall(const std::string& call) { return IsCallSignText(call); }

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool IsPath(const std::string& path) {
    std::size_t count = 0, start = 0;
    for (;;) {
        std::size_t comma = path.find(',', start);
        // At the last call comma is npos, and npos - start is still large enough for substr to
        // take the rest. A ninth call raises count to 9 and refuses the path.
        if (!IsCall(path.substr(start, comma - start)) || ++count > MaxDigipeaters) return false;
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

}  // namespace

std::optional<std::string> AllowedDigiCommand(const std::string& text) {
    for (char c : text) {
        // Only the line's own end; a control character is never part of a path.
        if (static_cast<unsigned char>(c) < ' ' && c != '\r') return std::nullopt;
    }
    std::vector<std::string> words = Words(UpperText(text));
    if (words.size() == 2 && words[0] == "DIGIPEAT" && (words[1] == "ON" || words[1] == "OFF"))
        return words[0] + " " + words[1];
    if (words.empty() || words[0] != "UNPROTO") return std::nullopt;
    if (words.size() == 2 && IsCall(words[1])) return words[0] + " " + words[1];
    // "VIA WIDE1-1, WIDE2-1" is one path with blanks after its commas.
    if (words.size() < 4 || words[2] != "VIA" || !IsCall(words[1])) return std::nullopt;
    std::string path;
    // Joining without blanks turns "WIDE1-1," and "WIDE2-1" into "WIDE1-1,WIDE2-1", the form
    // IsPath splits.
    for (std::size_t i = 3; i < words.size(); ++i) path += words[i];
    if (!IsPath(path)) return std::nullopt;
    return "UNPROTO " + words[1] + " VIA " + path;
}

}  // namespace vtl
