// The traffic a simulated TNC hears, as a script of lines:
//
//   N0ABC>APRS,WIDE*:information    a monitored packet (any line not starting with "#")
//   #delay 2.5                      wait that many seconds before the next line
//   #connect W9XYZ                  a station connects to us
//   #type //WX                      the connected station types a line
//   #disconnect                     the connected station disconnects
//   # a comment                     ("#" and a blank), like empty lines, is skipped
//
// In packet and typed lines, {MYCALL} becomes our call sign, {MYCALL:9} the call sign
// padded with blanks to nine characters (an APRS message addressee) and {DHM} the day, hour
// and minute of the TNC's clock (an APRS timestamp).
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace vtl {

struct ScriptEntry {
    enum class Kind { Packet, Delay, Connect, Type, Disconnect };
    Kind kind = Kind::Packet;
    std::string text;      // packet, call sign or typed line
    double seconds = 0.0;  // Delay
    int lineNumber = 0;
};

// Raises SimError naming the line of an unknown directive or a bad delay.
std::vector<ScriptEntry> ParseTrafficScript(std::istream& in);
std::vector<ScriptEntry> LoadTrafficScript(const std::string& path);

// The placeholders of a packet or typed line filled in.
std::string ExpandTrafficText(const std::string& text, const std::string& myCall,
                              const std::string& dayHourMinute);

}  // namespace vtl
