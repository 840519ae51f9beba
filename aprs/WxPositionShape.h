// The places of an uncompressed position in an information field, shared by the position
// weather formats: latitude "ddmm.mmN", symbol table, longitude "dddmm.mmW", symbol.
#pragma once

#include <string>

namespace vtl {

inline constexpr int PositionLength = 19;  // latitude 8, table 1, longitude 9, symbol 1
inline constexpr char WeatherSymbol = '_';

// Whether `info` holds an uncompressed position with the weather symbol at `at` (0-based).
inline bool IsWeatherPositionAt(const std::string& info, std::size_t at) {
    if (info.size() < at + PositionLength) return false;
    const char latitude = info[at + 7];
    const char longitude = info[at + 17];
    return (latitude == 'N' || latitude == 'S') && (longitude == 'W' || longitude == 'E') &&
           info[at + 18] == WeatherSymbol;
}

}  // namespace vtl
