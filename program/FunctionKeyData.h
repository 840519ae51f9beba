// The texts of the function keys (FKEYS.VTL) and the place names of stations (LOC.VTL).
#pragma once

#include <array>
#include <string>

namespace vtl {

struct LocationName {
    std::string Call;
    std::string Place;
};

inline constexpr int LocationNamesSize = 21;

struct FunctionKeyData {
    std::array<std::string, 13> keyTexts;  // F1-F12 at 1-12; empty: not assigned
    std::string pendingText;               // the rest of a key's text, one character per poll
    std::array<LocationName, LocationNamesSize + 1> LocationNames;  // 1-21
    int LocationCount = 0;
};

}  // namespace vtl
