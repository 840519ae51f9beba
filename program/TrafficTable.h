// The stations heard today: packets per call sign, first and last heard, heard directly.
#pragma once

#include <array>
#include <string>

namespace vtl {

struct TrafficEntry {
    std::string Call;  // at most 9 characters, "*" removed
    int PacketCount = 0;
    int WxReportCount = 0;
    std::string FirstHeard;  // "HH:MM"
    std::string LastHeard;
    int HeardMark = 0;  // 0 via a digipeater, 1 directly, 2 directly with a GPS sentence
};

inline constexpr int TrafficTableSize = 88;

struct TrafficTableData {
    std::array<TrafficEntry, TrafficTableSize + 1> entries;  // 1-88; 0 unused
    int TrafficCount = 0;
};

}  // namespace vtl
