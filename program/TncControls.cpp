/*
 * Builds converse lines free of control bytes, testing each character with its eighth bit masked
 * off.
 */
#include "program/TncControls.h"

namespace vtl {

bool IsTncControl(char c) {
    const unsigned char low = static_cast<unsigned char>(c) & 0x7F;
    return low < 0x20 || low == 0x7F;
}

std::string ConverseLine(const std::string& text, long& dropped) {
    std::string line;
    line.reserve(text.size() + 1);
    // Only one final carriage return is exempt: "A\r\r" gives "A\r" and counts one drop.
    const std::size_t end = !text.empty() && text.back() == '\r' ? text.size() - 1 : text.size();
    for (std::size_t i = 0; i < end; ++i) {
        if (IsTncControl(text[i])) {
            ++dropped;
        } else {
            line += text[i];
        }
    }
    return line + '\r';
}

}  // namespace vtl
