// What kind of line the TNC printed: a monitored packet ("SOURCE>DEST,PATH:information", a
// ">" before the first ":") or a line of its own (status, prompt, a connected station's text).
#pragma once

#include <string>

namespace vtl {

struct TncLineParts {
    bool monitored = false;
    std::string source;       // monitored: the call before the first ">"
    std::string information;  // monitored: everything after the first ":", without the CR
};

TncLineParts SplitTncLine(const std::string& line);

// A line is a remote command when its text (a monitored packet: its information field) begins
// with "//".
bool IsCommandLine(const TncLineParts& parts, const std::string& line);

// The TNC's own connect and disconnect notices ("*** CONNECTED to", "*** DISCONNECTED"): the
// position of the mark in `line` when no packet header (no ">") comes before it, so that a
// monitored packet saying "*** CONTEST" is no connect. 0 when absent.
int TncNoticeAt(const std::string& line, const std::string& mark);

}  // namespace vtl
