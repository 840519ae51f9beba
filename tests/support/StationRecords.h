// Station records for tests: the line as the station sends it, with fields set by position (the
// position as the program holds the record: 1 is the line feed of the previous line).
#pragma once

#include <cstdio>
#include <map>
#include <string>

namespace vtl::testing {

inline constexpr int RecordFields = 112;

// The station's line without CR LF: "&CR&" and 112 four-digit fields, "0000" unless given.
inline std::string StationLine(const std::map<int, std::string>& fields = {}) {
    std::string line = "&CR&";
    for (int k = 1; k <= RecordFields; ++k) {
        auto it = fields.find(2 + 4 * k);
        line += it != fields.end() ? it->second : "0000";
    }
    return line;
}

inline std::string Hex4(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

// The bytes on the wire: the line followed by CR LF.
inline std::string StationWireLine(const std::map<int, std::string>& fields = {}) {
    return StationLine(fields) + "\r\n";
}

}  // namespace vtl::testing
