#include "util/FileText.h"

#include <cstdio>

namespace vtl {

std::string FileText(std::string_view text) {
    std::string safe(text);
    for (char& c : safe)
        if (IsFileControl(static_cast<unsigned char>(c))) c = FileTextStandIn;
    return safe;
}

std::string ShowControlChars(std::string_view text) {
    std::string shown;
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // Wider than IsFileControl: bytes from 0xA0 up turn into hex too.
        if (code < 32 || code >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", code);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace vtl
