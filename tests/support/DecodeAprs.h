// Direwolf's decode_aprs, an independent APRS decoder, run on one monitor line: its report as
// plain text, and the weather values it found.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/TempDir.h"

namespace vtl::test {

struct DecodedAprs {
    std::string text;                   // the whole report, colour sequences removed
    std::vector<std::string> problems;  // the decoder's complaints about the packet
    std::map<std::string, double> weather;  // "wind" (mph), "gust", "temperature", ...
    std::string comment;                // the text it left over, between its quotes
    bool ok = false;                    // the decoder ran
};

inline std::string WithoutColours(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
            i += 2;
            while (i < text.size() && !(text[i] >= '@' && text[i] <= '~')) ++i;
            continue;
        }
        plain += text[i];
    }
    return plain;
}

// "wind 11.5 mph, direction 360, gust 15, temperature 72, rain 0.00 in last hour, rain 0.12
// since midnight, humidity 46, barometer 29.92, "comment""
inline void ReadWeatherLine(const std::string& line, DecodedAprs& decoded) {
    std::string values = line;
    const std::size_t quote = line.find('"');
    if (quote != std::string::npos) {
        values = line.substr(0, quote);
        const std::size_t end = line.rfind('"');
        if (end > quote) decoded.comment = line.substr(quote + 1, end - quote - 1);
    }
    std::istringstream parts(values);
    for (std::string part; std::getline(parts, part, ',');) {
        std::istringstream words(part);
        std::string name, number, rest, word;
        words >> name >> number;
        while (words >> word) rest += (rest.empty() ? "" : " ") + word;
        if (name.empty() || number.empty()) continue;
        if (name == "rain") name += " " + rest;  // "rain in last hour", "rain since midnight"
        decoded.weather[name] = std::atof(number.c_str());
    }
}

inline DecodedAprs DecodeAprs(const std::string& monitorLine) {
    DecodedAprs decoded;
    TempDir dir;
    const std::string input = dir.File("packet.txt");
    WriteBytes(input, monitorLine + "\n");
    const std::string command = "decode_aprs " + input + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return decoded;
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    decoded.ok = ::pclose(pipe) == 0 && output.find(monitorLine) != std::string::npos;
    decoded.text = WithoutColours(output);
    std::istringstream lines(decoded.text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Didn't") || line.find("Invalid") != std::string::npos ||
            line.find("nknown") != std::string::npos || line.starts_with("ERROR"))
            decoded.problems.push_back(line);
        if (line.starts_with("wind ") || line.find(", temperature ") != std::string::npos)
            ReadWeatherLine(line, decoded);
    }
    return decoded;
}

}  // namespace vtl::test
