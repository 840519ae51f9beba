/*
 * Decodes raw terminal bytes into key texts. Feed appends to pending_ and stamps lastFeed_; Next,
 * HasKey and Deadline walk that buffer from the front through DecodeFront, which sends each item
 * down the escape, UTF-8 or plain path. The answer is a key, bytes to skip, or a need for more,
 * with the length to consume. Once EscTimeout has passed since the last bytes came, an incomplete
 * item is settled instead of waited for. The decoding methods are const; only Next removes bytes.
 */
#include "platform/KeyDecoder.h"

#include <limits>

#include "platform/Cp437.h"

namespace vtl {
namespace {

constexpr char Esc = 0x1B;

struct KnownSequence {
    const char* bytes;
    int scanCode;
};

// xterm, VT220, rxvt and the Linux console, normal and application cursor modes.
constexpr KnownSequence kKnown[] = {
    {"\x1b[A", scan::Up},       {"\x1bOA", scan::Up},       {"\x1b[B", scan::Down},
    {"\x1bOB", scan::Down},     {"\x1b[C", scan::Right},    {"\x1bOC", scan::Right},
    {"\x1b[D", scan::Left},     {"\x1bOD", scan::Left},     {"\x1b[H", scan::Home},
    {"\x1bOH", scan::Home},     {"\x1b[1~", scan::Home},    {"\x1b[7~", scan::Home},
    {"\x1b[F", scan::End},      {"\x1bOF", scan::End},      {"\x1b[4~", scan::End},
    {"\x1b[8~", scan::End},     {"\x1b[2~", scan::Ins},     {"\x1b[3~", scan::Del},
    {"\x1b[5~", scan::PgUp},    {"\x1b[6~", scan::PgDn},    {"\x1b[Z", scan::ShiftTab},
    {"\x1bOP", scan::F1},       {"\x1b[11~", scan::F1},     {"\x1b[[A", scan::F1},
    {"\x1bOQ", scan::F1 + 1},   {"\x1b[12~", scan::F1 + 1}, {"\x1b[[B", scan::F1 + 1},
    {"\x1bOR", scan::F1 + 2},   {"\x1b[13~", scan::F1 + 2}, {"\x1b[[C", scan::F1 + 2},
    {"\x1bOS", scan::F1 + 3},   {"\x1b[14~", scan::F1 + 3}, {"\x1b[[D", scan::F1 + 3},
    {"\x1b[15~", scan::F1 + 4}, {"\x1b[[E", scan::F1 + 4},  {"\x1b[17~", scan::F1 + 5},
    {"\x1b[18~", scan::F1 + 6}, {"\x1b[19~", scan::F1 + 7}, {"\x1b[20~", scan::F1 + 8},
    {"\x1b[21~", scan::F10},    {"\x1b[23~", scan::F11},    {"\x1b[24~", scan::F12},
};

// Scan codes of A to Z on the PC keyboard.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// Terminals send either 127 or 8 for Backspace and either 10 or 13 for Enter; each pair becomes
// one key text.
std::string PlainKey(unsigned char c) {
    if (c == 127 || c == 8) return "\b";
    if (c == 10 || c == 13) return "\r";
    return std::string(1, static_cast<char>(c));
}

}  // namespace

// Doubles as the letter test in DecodeEscape, since no letter has scan code 0. Both 'o' and 'O'
// give index 14, scan code 24.
int LetterScanCode(char letter) {
    if (letter >= 'a' && letter <= 'z') return kLetterScan[letter - 'a'];
    if (letter >= 'A' && letter <= 'Z') return kLetterScan[letter - 'A'];
    return 0;
}

KeyDecoder::KeyDecoder(bool utf8) : utf8_(utf8) {
    for (const KnownSequence& known : kKnown) {
        sequences_.emplace_back(known.bytes, ExtendedKey(known.scanCode));
    }
    // The keypad's Enter in application mode.
    sequences_.emplace_back("\x1bOM", "\r");
}

void KeyDecoder::AddSequence(const std::string& bytes, const std::string& keyText) {
    if (bytes.size() < 2 || bytes[0] != Esc) return;  // only escape sequences are ambiguous
    // Replacing in place keeps every byte sequence unique, so the longest match in DecodeEscape is
    // never a tie.
    for (auto& [known, key] : sequences_) {
        if (known == bytes) {
            key = keyText;
            return;
        }
    }
    sequences_.emplace_back(bytes, keyText);
}

void KeyDecoder::Feed(std::string_view bytes, double now) {
    // An empty read must not move lastFeed_, or a waiting Esc would be held back longer.
    if (bytes.empty()) return;
    pending_.append(bytes);
    lastFeed_ = now;
}

std::string KeyDecoder::Next(double now) {
    const bool timedOut = TimedOut(now);
    while (!pending_.empty()) {
        Decoded decoded = DecodeFront(pending_, timedOut);
        // Incomplete bytes stay pending: a lone Esc fed at 1.00 gives "" at 1.02 and the Esc key
        // at 1.06.
        if (decoded.outcome == Outcome::NeedMore) return {};
        pending_.erase(0, decoded.length);
        if (decoded.outcome == Outcome::Key) return decoded.key;
    }
    return {};
}

// Walks a view the way Next walks the buffer, so with the same `now` both agree on whether a key
// is ready.
bool KeyDecoder::HasKey(double now) const {
    const bool timedOut = TimedOut(now);
    std::string_view rest = pending_;
    while (!rest.empty()) {
        Decoded decoded = DecodeFront(rest, timedOut);
        if (decoded.outcome == Outcome::NeedMore) return false;
        if (decoded.outcome == Outcome::Key) return true;
        rest.remove_prefix(decoded.length);
    }
    return false;
}

double KeyDecoder::Deadline() const {
    // Decoded as though more could still come: what needs more sets the deadline.
    constexpr bool NotTimedOut = false;
    std::string_view rest = pending_;
    while (!rest.empty()) {
        Decoded decoded = DecodeFront(rest, NotTimedOut);
        if (decoded.outcome == Outcome::NeedMore) return lastFeed_ + EscTimeout;
        if (decoded.outcome == Outcome::Key) break;
        rest.remove_prefix(decoded.length);
    }
    return std::numeric_limits<double>::infinity();
}

// `bytes` must not be empty. A Key or Skip result has a length of at least 1, so the callers'
// loops always advance.
KeyDecoder::Decoded KeyDecoder::DecodeFront(std::string_view bytes, bool timedOut) const {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == Esc) return DecodeEscape(bytes, timedOut);
    if (utf8_ && first >= 0x80) return DecodeUtf8(bytes, timedOut);
    return {Outcome::Key, 1, PlainKey(first)};
}

const std::string* KeyDecoder::Lookup(std::string_view bytes) const {
    for (const auto& [known, key] : sequences_) {
        if (known == bytes) return &key;
    }
    return nullptr;
}

KeyDecoder::Decoded KeyDecoder::DecodeEscape(std::string_view bytes, bool timedOut) const {
    const std::pair<std::string, std::string>* longest = nullptr;
    bool longerPossible = false;
    for (const auto& entry : sequences_) {
        if (StartsWith(bytes, entry.first)) {
            if (longest == nullptr || entry.first.size() > longest->first.size()) longest = &entry;
        } else if (StartsWith(entry.first, bytes)) {
            longerPossible = true;
        }
    }
    // A longer sequence may still arrive, so even a complete shorter match waits. ESC O could
    // become ESC O A (Up); once timed out it falls through to Alt+O, scan code 24.
    if (longerPossible && !timedOut) return {Outcome::NeedMore, 0, {}};
    if (longest != nullptr) return {Outcome::Key, longest->first.size(), longest->second};

    const std::string escKey(1, Esc);
    if (bytes.size() == 1) {
        return timedOut ? Decoded{Outcome::Key, 1, escKey} : Decoded{Outcome::NeedMore, 0, {}};
    }
    const char second = bytes[1];
    if (second == '[') return DecodeCsi(bytes, timedOut);
    if (const int scanCode = LetterScanCode(second); scanCode != 0) {
        return {Outcome::Key, 2, ExtendedKey(scanCode)};
    }
    // Esc before anything else is the Esc key; what follows is a key of its own.
    return {Outcome::Key, 1, escKey};
}

// A control sequence the table does not know: with a modifier ("ESC [ 1 ; 5 A") it is read
// as the key without it; otherwise it is swallowed, so that no stray bytes reach the TNC.
KeyDecoder::Decoded KeyDecoder::DecodeCsi(std::string_view bytes, bool timedOut) const {
    std::size_t i = 2;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x40 && c <= 0x7E) break;
        // Bytes 0x20 to 0x3F may stand before the final byte; another byte here means this is no
        // control sequence, so Esc is taken alone.
        if (c < 0x20 || c > 0x3F) return {Outcome::Key, 1, std::string(1, Esc)};
        ++i;
    }
    // The sequence is cut short: after the time-out only Esc is consumed, and the bytes behind it
    // become keys of their own.
    if (i == bytes.size()) {
        return timedOut ? Decoded{Outcome::Key, 1, std::string(1, Esc)}
                        : Decoded{Outcome::NeedMore, 0, {}};
    }
    const std::size_t length = i + 1;
    const std::string_view params = bytes.substr(2, i - 2);
    const char final = bytes[i];
    if (const std::size_t semicolon = params.find(';'); semicolon != std::string_view::npos) {
        const std::string base(params.substr(0, semicolon));
        // For ESC [ 1 ; 5 A the base is "1": ESC [ 1 A is unknown, ESC [ A gives Up, and all 6
        // bytes are consumed. The ESC O form catches F1 to F4, as in ESC [ 1 ; 2 P. With another
        // base only the first candidate is tried: ESC [ 5 ; 2 ~ gives PgUp.
        const std::string candidates[] = {"\x1b[" + base + final, "\x1b[" + std::string(1, final),
                                          "\x1bO" + std::string(1, final)};
        for (std::size_t k = 0; k < (base == "1" ? 3u : 1u); ++k) {
            if (const std::string* key = Lookup(candidates[k])) return {Outcome::Key, length, *key};
        }
    }
    return {Outcome::Skip, length, {}};
}

KeyDecoder::Decoded KeyDecoder::DecodeUtf8(std::string_view bytes, bool timedOut) const {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0) return {Outcome::Skip, 1, {}};  // a stray continuation byte
    for (std::size_t k = 1; k < length && k < bytes.size(); ++k) {
        // Only the lead byte is dropped, so the byte that broke the sequence is decoded on its
        // own: C3 41 still gives A.
        if ((static_cast<unsigned char>(bytes[k]) & 0xC0) != 0x80) return {Outcome::Skip, 1, {}};
    }
    if (bytes.size() < length) {
        return timedOut ? Decoded{Outcome::Skip, bytes.size(), {}}
                        : Decoded{Outcome::NeedMore, 0, {}};
    }
    const std::string code = Utf8ToCp437(bytes.substr(0, length));
    // A typed ? is ASCII and never gets here, so "?" is taken to mean a character without a glyph.
    if (code == "?") return {Outcome::Skip, length, {}};
    return {Outcome::Key, length, code};
}

}  // namespace vtl
