#include "aprs/WxFields.h"

#include <cctype>

namespace vtl {

namespace {

constexpr const char* Missing = "...";

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsBlankOrDot(char c) { return c == '.' || c == ' '; }

// Whether a fixed field may have a leading minus.
constexpr bool Signed = true, NoSign = false;

// Exactly `width` characters: digits (a leading minus where `signed`), or dots and blanks for a
// missing value. Anything else is no value: the reading stops there.
bool TakeFixed(std::string_view text, std::size_t& at, std::size_t width, bool isSigned,
               std::string& out) {
    if (at + width > text.size()) return false;
    std::string_view value = text.substr(at, width);
    // Both start true and each character can disprove them. A mixture such as "12." fails both and
    // is refused, while "-05" passes as digits where a sign is allowed.
    bool digits = true, missing = true;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = value[i];
        digits = digits && (IsDigit(c) || (isSigned && i == 0 && c == '-' && width > 1));
        missing = missing && IsBlankOrDot(c);
    }
    if (!digits && !missing) return false;
    // A missing mark also holds the place: after "g..." a later "g005" is read past but not
    // stored.
    if (out.empty()) out = missing ? Missing : std::string(value);  // the first one counts
    at += width;
    return true;
}

// The classic temperature: one to three characters, a minus sign first when below zero.
bool TakeClassicTemperature(std::string_view text, std::size_t& at, std::string& out) {
    // The three-character limit includes the sign, so "-12" is the longest negative value.
    std::size_t end = at;
    if (end < text.size() && text[end] == '-') ++end;
    while (end < text.size() && end - at < 3 && IsDigit(text[end])) ++end;
    // At least one digit is needed; an empty run and a lone minus are both refused.
    if (end == at || (end == at + 1 && text[at] == '-')) return false;
    if (out.empty()) out = std::string(text.substr(at, end - at));
    at = end;
    return true;
}

bool TakeHumidity(std::string_view text, std::size_t& at, std::string& out) {
    // The classic packet writes 100 % as three digits.
    if (text.substr(at, 3) == "100") {
        if (out.empty()) out = "100";
        at += 3;
        return true;
    }
    return TakeFixed(text, at, 2, NoSign, out);
}

bool TakePressure(std::string_view text, std::size_t& at, std::string& out) {
    std::size_t digits = 0;
    while (at + digits < text.size() && digits < 5 && IsDigit(text[at + digits])) ++digits;
    if (digits == 4) return TakeFixed(text, at, 4, NoSign, out);
    return TakeFixed(text, at, 5, NoSign, out);
}

bool TakeField(std::string_view text, std::size_t& at, WxFields& fields) {
    const char letter = text[at];
    std::size_t next = at + 1;
    bool taken = false;
    switch (letter) {
        case 'c': taken = TakeFixed(text, next, 3, NoSign, fields.direction); break;
        case 's': taken = TakeFixed(text, next, 3, NoSign, fields.speed); break;
        case 'g': taken = TakeFixed(text, next, 3, NoSign, fields.gust); break;
        case 't': taken = TakeFixed(text, next, 3, Signed, fields.temperature); break;
        case 'T': taken = TakeClassicTemperature(text, next, fields.temperature); break;
        case 'r':
        case 'R': taken = TakeFixed(text, next, 3, NoSign, fields.rainHour); break;
        case 'p': taken = TakeFixed(text, next, 3, NoSign, fields.rainDay); break;
        case 'P': taken = TakeFixed(text, next, 3, NoSign, fields.rainMidnight); break;
        case 'h': taken = TakeHumidity(text, next, fields.humidity); break;
        case 'b': taken = TakePressure(text, next, fields.pressure); break;
        case 'L':
        case 'l':
        case '#': {  // luminosity and the raw rain counter: read past, not kept
            std::string ignored;
            taken = TakeFixed(text, next, 3, NoSign, ignored);
            break;
        }
        case '/':  // the classic separators "/T" and "/B"
            if (next < text.size() && text[next] == 'B') {
                ++next;
                taken = TakeFixed(text, next, 3, NoSign, fields.millibars);
            } else {
                taken = next < text.size() && text[next] == 'T';
            }
            break;
        default: break;
    }
    if (taken) at = next;
    return taken;
}

}  // namespace

// An empty text is not missing in this sense: it means the field was absent.
bool IsMissingField(const std::string& text) {
    return !text.empty() && text.find_first_not_of(". ") == std::string::npos;
}

WxFields ReadWxFields(std::string_view text, WxStart start) {
    WxFields fields;
    std::size_t at = 0;
    if (start == WxStart::Wind) {
        if (!TakeFixed(text, at, 3, NoSign, fields.direction)) return fields;
        if (at >= text.size() || text[at] != '/') {
            fields.direction.clear();
            return fields;
        }
        ++at;
        if (!TakeFixed(text, at, 3, NoSign, fields.speed)) {
            fields.direction.clear();
            return fields;
        }
    }
    // A run of dots between fields is a missing value whose letter was lost.
    while (at < text.size()) {
        if (text[at] == '.') {
            while (at < text.size() && text[at] == '.') ++at;
            continue;
        }
        if (!TakeField(text, at, fields)) break;
    }
    return fields;
}

}  // namespace vtl
