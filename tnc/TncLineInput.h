// The line a text-mode TNC assembles from what it is sent: Ctrl+C abandons it (and leaves
// converse mode), CR ends it, Backspace and Delete take back a character, LF is nothing.
#pragma once

#include <string>
#include <utility>

namespace vtl {

struct TncLineInput {
    enum class Event { None, Break, Line };

    // On Line the finished line is in `ended`; the next one starts empty.
    Event Take(char c) {
        switch (c) {
        case 3:
            text.clear();
            return Event::Break;
        case '\r':
            ended = std::exchange(text, {});
            return Event::Line;
        case '\n':
            return Event::None;
        case 8:
        case 127:
            if (!text.empty()) text.pop_back();
            return Event::None;
        default:
            text += c;
            return Event::None;
        }
    }

    std::string text;
    std::string ended;
};

}  // namespace vtl
