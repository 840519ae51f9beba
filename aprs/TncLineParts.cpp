/*
 * Sorts TNC output into monitored packets and other lines by the places of the first ">" and ":".
 * SplitTncLine gives the parts that IsCommandLine then tests.
 */
#include "aprs/TncLineParts.h"

namespace vtl {

TncLineParts SplitTncLine(const std::string& line) {
    TncLineParts parts;
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) return parts;
    std::size_t arrow = line.find('>');
    // A ">" after the colon belongs to the text, and one at the start leaves no source.
    if (arrow == std::string::npos || arrow > colon || arrow == 0) return parts;
    parts.monitored = true;
    parts.source = line.substr(0, arrow);
    parts.information = line.substr(colon + 1);
    if (!parts.information.empty() && parts.information.back() == '\r')
        parts.information.pop_back();
    return parts;
}

bool IsCommandLine(const TncLineParts& parts, const std::string& line) {
    return (parts.monitored ? parts.information : line).starts_with("//");
}

int TncNoticeAt(const std::string& line, const std::string& mark) {
    std::size_t at = line.find(mark);
    if (at == std::string::npos) return 0;
    // A monitored packet has its header, and so a ">", before any text of its own.
    if (line.find('>') < at) return 0;
    return static_cast<int>(at) + 1;
}

}  // namespace vtl
