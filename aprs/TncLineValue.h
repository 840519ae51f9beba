// A completed TNC line, read once into its parts: what kind of line it is and, for a monitored
// packet "SOURCE>DEST,DIGI1,DIGI2*,...:information", the parts of its header. Every consumer
// of the line reads this value; none counts characters in the raw text for the header.
#pragma once

#include <optional>
#include <string>

namespace vtl {

enum class TncLineKind {
    MonitoredPacket,  // a ">" after the first character and before the first ":"
    TncNotice,        // the TNC's connect or disconnect notice
    Prompt,           // begins with the TNC's prompt "cmd:" (what follows it on the same line too)
    ConnectedText,    // anything else: a connected station's text, the TNC's other output
};

// "*** CONNECTED to ..." and "*** DISCONNECTED", known by "** CON" and "** DIS".
enum class TncNotice { None, Connected, Disconnected };

struct PacketParts {
    std::string source;       // before the first ">", as written
    std::string destination;  // up to the first "," of the header
    std::string path;         // the digipeaters as written, "," between them, "*" marks kept
    // The digipeater that relayed the packet: the first element of the header after the
    // source that ends with "*", without its stars; empty when heard directly.
    std::string repeatedBy;
    std::string information;  // after the first ":", without the line's carriage return
    char dataType = 0;        // the first character of the information field; 0 when empty
};

struct TncLineValue {
    std::string text;  // the line as it arrived, its carriage return included
    TncLineKind kind = TncLineKind::ConnectedText;
    // Also for a monitored packet whose header comes after the notice's mark.
    TncNotice notice = TncNotice::None;
    PacketParts packet;  // a monitored packet's header; empty parts for the other kinds
    // The packet behind the TNC prompts in front of the line ("cmd:N0CALL>APRS:..."), as the
    // heard-weather reader takes it: four characters dropped while "cmd:" is left in the line.
    // None when no header of a source of two characters or more remains.
    std::optional<PacketParts> behindPrompts;
    // What a heard weather report keeps of the line for BEACON.LOG and the steps after it:
    // the line cut after a late first blank (the comment, the carriage return with it) and
    // its prompts dropped. Empty when there is no packet behind the prompts.
    std::string reportText;
};

TncLineValue ParseTncLine(const std::string& text);

// The position (from 1) of a notice's mark in `text` when no packet header (no ">") comes
// before it, so that a monitored packet saying "*** CONTEST" is no connect; 0 when absent.
// Also for a line still arriving: a disconnect counts before its line is complete.
int TncNoticeAt(const std::string& text, const std::string& mark);

// A remote command: the line (a monitored packet: its information field) begins with "//".
bool IsCommandLine(const TncLineValue& line);

}  // namespace vtl
