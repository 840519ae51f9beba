#include "station/RecordDecoding.h"

#include "util/Numbers.h"

namespace vtl {

// The field is read as "&H" + its digits, so "----" and a short record read 0 and a damaged
// field reads its leading hexadecimal digits, as every other hexadecimal text does.
float ParseHexField(const std::string& record, int position) {
    std::string digits;
    if (position >= 1 && static_cast<std::size_t>(position) <= record.size())
        digits = record.substr(static_cast<std::size_t>(position) - 1, 4);
    return static_cast<float>(ParseNumber("&H" + digits));
}

}  // namespace vtl
