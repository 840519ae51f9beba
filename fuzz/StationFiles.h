// The rule for the station's text files: whatever a peer sent, none holds a control character
// but its line ends (a terminal that shows the file would obey it). Appended files are read
// from where the last look ended, so a long run does not read the same bytes again and again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "util/FileText.h"

namespace vtl::fuzz {

inline void CheckStationFiles(const std::string& dir) {
    static std::map<std::string, std::uintmax_t> seen;  // appended files: bytes already looked at
    static const char* const appended[] = {"MSG.VTL", "WX.ERR"};
    static const char* const replaced[] = {"TRAFFIC.VTL", "TBEACON.VTL", "RBEACON.VTL"};
    const auto check = [](const std::string& path, std::uintmax_t from) {
        std::ifstream file(path, std::ios::binary);
        if (!file) return;
        file.seekg(static_cast<std::streamoff>(from));
        for (char c; file.get(c);) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte != '\r' && byte != '\n' && IsFileControl(byte)) __builtin_trap();
        }
    };
    for (const char* name : appended) {
        const std::string path = dir + "/" + name;
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        std::uintmax_t& from = seen[path];
        if (ec) {
            from = 0;
            continue;
        }
        if (size < from) from = 0;  // emptied or cut to its newest part
        check(path, from);
        from = size;
    }
    for (const char* name : replaced) check(dir + "/" + name, 0);
}

}  // namespace vtl::fuzz
