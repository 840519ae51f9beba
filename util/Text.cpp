/*
 * Cuts, searches, changes and classifies byte strings, without shared state. Positions are shifted
 * by one around the std::string calls, which count from 0, and a result of 0 is free to mean "not
 * found". Bad arguments go through Require to RaiseError before a text is changed, while counts
 * that reach past the end are cut down to what is there.
 */
#include "util/Text.h"

#include <algorithm>

#include "util/Error.h"

namespace vtl {

namespace {

void Require(bool valid, const char* what) {
    if (!valid) RaiseError(err::InvalidArgument, what);
}

int Length(const std::string& text) { return static_cast<int>(text.size()); }

}  // namespace

std::string TextHead(const std::string& text, int count) {
    Require(count >= 0, "TextHead: negative count");
    return text.substr(0, std::min(count, Length(text)));
}

std::string TextTail(const std::string& text, int count) {
    Require(count >= 0, "TextTail: negative count");
    int kept = std::min(count, Length(text));
    return text.substr(text.size() - kept);
}

std::string TextSlice(const std::string& text, int start, int count) {
    Require(start >= 1, "TextSlice: start below 1");
    Require(count >= 0, "TextSlice: negative count");
    if (start > Length(text)) return {};
    // The rest of the text is compared with `count` instead of adding `count` to `start`, which
    // would overflow with the default INT_MAX.
    return text.substr(start - 1, std::min(count, Length(text) - (start - 1)));
}

std::string OverwriteText(const std::string& target, int start, int count,
                          const std::string& source) {
    Require(start >= 1 && start <= Length(target), "OverwriteText: start outside the target");
    Require(count >= 0, "OverwriteText: negative count");
    std::string result = target;
    // The smallest of the three limits wins, so the length never changes: "ABCDEF" from 3 with
    // count 10 and "xy" gives "ABxyEF".
    int replaced = std::min({count, Length(source), Length(target) - (start - 1)});
    result.replace(start - 1, replaced, source, 0, replaced);
    return result;
}

int TextFind(int start, const std::string& text, const std::string& pattern) {
    Require(start >= 1, "TextFind: start below 1");
    // Tested before the pattern, so an empty pattern is found at `start` only when `start` lies
    // within the text.
    if (text.empty() || start > Length(text)) return 0;
    if (pattern.empty()) return start;
    std::size_t found = text.find(pattern, start - 1);
    return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

int TextFind(const std::string& text, const std::string& pattern) {
    return TextFind(1, text, pattern);
}

std::string Blanks(int count) {
    Require(count >= 0, "Blanks: negative count");
    return std::string(count, ' ');
}

std::string RepeatChar(int count, const std::string& character) {
    Require(count >= 0, "RepeatChar: negative count");
    Require(!character.empty(), "RepeatChar: no character");
    return std::string(count, character[0]);
}

std::string CharText(int code) {
    Require(code >= 0 && code <= 255, "CharText: code outside 0-255");
    return std::string(1, static_cast<char>(code));
}

int CharCode(const std::string& text) {
    Require(!text.empty(), "CharCode: empty text");
    // Without the cast, bytes from 128 up would come out negative where char is signed.
    return static_cast<unsigned char>(text[0]);
}

std::string UpperText(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// No key pressed (the empty text) is code 0 rather than an error: callers poll with it.
int KeyCode(const std::string& keyText) {
    if (keyText.empty()) return 0;
    int low = static_cast<unsigned char>(keyText[0]);
    int high = keyText.size() > 1 ? static_cast<unsigned char>(keyText[1]) : 0;
    // The first character is the low byte: an extended key of 0 and 72 gives 72 x 256 = 18432.
    return low | (high << 8);
}

int RemoveChar(std::string& text, const std::string& character) {
    Require(!character.empty(), "RemoveChar: no character");
    // std::remove only moves the kept characters forward; erase cuts off the leftover tail.
    text.erase(std::remove(text.begin(), text.end(), character[0]), text.end());
    return Length(text);
}

// A byte falls into exactly one kind, and `kinds` may combine several: Digits + Blank = 34 on "AB
// 7" stops at the blank and returns 3.
int FirstOfKind(const std::string& text, int kinds) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        int c = static_cast<unsigned char>(text[i]);
        int bit;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            bit = kind::Letters;
        } else if (c >= '0' && c <= '9') {
            bit = kind::Digits;
        } else if (c == ' ') {
            bit = kind::Blank;
        } else if (c < 32 || c == 127) {
            bit = kind::Control;
        } else if (c >= 128) {
            bit = kind::High;
        } else {
            bit = kind::OtherPrintable;
        }
        if (kinds & bit) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace vtl
