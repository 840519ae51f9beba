// The shared corpus of real APRS packets (one monitor line per text line) and their kind tags.
// It lives beside the project, not in it; a test that needs it skips when it is not there.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {

inline std::string RealPacketsDir() {
    if (const char* dir = std::getenv("VENTROLO_PACKET_DATA")) return std::string(dir) + "/";
    return VENTROLO_SOURCE_DIR "/../shared/data/";
}

// The lines of a corpus file; empty when the file is missing.
inline std::vector<std::string> RealPacketFile(const std::string& name) {
    std::ifstream in(RealPacketsDir() + name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace vtl::test

#define VTL_NEED_REAL_PACKETS(lines)                                                   \
    if ((lines).empty()) GTEST_SKIP() << "no packet corpus at " << vtl::test::RealPacketsDir()
