/*
 * Reads a traffic script line by line into entries, stopping with a SimError at the first bad
 * line. Placeholders stay in the text until ExpandTrafficText fills them in when the entry is
 * played, because {DHM} depends on the clock at that moment.
 */
#include "sim/TrafficScript.h"

#include <cstdlib>
#include <fstream>

#include "sim/SimError.h"

namespace vtl {

namespace {

std::string TrimRight(std::string text) {
    // Dropping the CR lets files with CRLF line ends work, and dropping blanks lets "#disconnect "
    // pass the exact comparison.
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

std::string After(const std::string& line, std::size_t length) {
    std::size_t start = line.find_first_not_of(" \t", length);
    return start == std::string::npos ? std::string{} : line.substr(start);
}

bool IsDirective(const std::string& line, const std::string& name) {
    // The word must end here, so "#delayed 5" is reported as unknown and not read as a delay.
    return line.compare(0, name.size(), name) == 0 &&
           (line.size() == name.size() || line[name.size()] == ' ' || line[name.size()] == '\t');
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text; a replacement holding the placeholder itself
    // would otherwise be expanded without end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::vector<ScriptEntry> ParseTrafficScript(std::istream& in) {
    std::vector<ScriptEntry> entries;
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = TrimRight(raw);
        // TrimRight has cut a bare "# " to "#", hence the separate test. A "#" followed directly
        // by a word is a directive, not a comment.
        if (line.empty() || line == "#" || line.compare(0, 2, "# ") == 0) continue;
        auto fail = [number](const std::string& why) {
            throw SimError("traffic script line " + std::to_string(number) + ": " + why);
        };
        ScriptEntry entry;
        entry.lineNumber = number;
        if (line[0] != '#') {
            entry.text = line;
        } else if (IsDirective(line, "#delay")) {
            std::string value = After(line, 6);
            char* end = nullptr;
            entry.kind = ScriptEntry::Kind::Delay;
            entry.seconds = std::strtod(value.c_str(), &end);
            // The end pointer catches trailing text, as in "2.5s". The negated comparison also
            // refuses NaN, which strtod accepts and "< 0" would let through.
            if (value.empty() || *end != '\0' || !(entry.seconds >= 0.0))
                fail("bad delay \"" + value + "\"");
        } else if (IsDirective(line, "#connect")) {
            entry.kind = ScriptEntry::Kind::Connect;
            entry.text = After(line, 8);
            if (entry.text.empty()) fail("#connect needs a call sign");
        } else if (IsDirective(line, "#type")) {
            entry.kind = ScriptEntry::Kind::Type;
            entry.text = After(line, 5);
        } else if (line == "#disconnect") {
            entry.kind = ScriptEntry::Kind::Disconnect;
        } else {
            fail("unknown directive \"" + line + "\"");
        }
        entries.push_back(entry);
    }
    return entries;
}

std::vector<ScriptEntry> LoadTrafficScript(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw SimError("cannot read traffic script " + path);
    return ParseTrafficScript(file);
}

std::string ExpandTrafficText(const std::string& text, const std::string& myCall,
                              const std::string& dayHourMinute) {
    std::string out = text;
    std::string padded = myCall;
    // Only ever lengthens: N0CALL gets three blanks, while a longer call sign is not cut.
    if (padded.size() < 9) padded.resize(9, ' ');
    ReplaceAll(out, "{MYCALL:9}", padded);
    ReplaceAll(out, "{MYCALL}", myCall);
    ReplaceAll(out, "{DHM}", dayHourMinute);
    return out;
}

}  // namespace vtl
