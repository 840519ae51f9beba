// Turns the bytes a terminal sends into the PC keyboard's key texts: one character, or
// character 0 and the scan code for an extended key. Escape sequences of the common terminals
// are known; more (the terminal's own, from terminfo) can be added. An Esc that nothing
// follows within EscTimeout is the Esc key; Esc and a letter is Alt and that letter.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vtl {

inline std::string ExtendedKey(int scanCode) {
    return std::string(1, '\0') + static_cast<char>(scanCode);
}
// The PC scan code of a letter key (either case), 0 for anything else.
int LetterScanCode(char letter);

namespace scan {
inline constexpr int F1 = 59, F10 = 68, F11 = 133, F12 = 134;
inline constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                     PgDn = 81, Ins = 82, Del = 83, ShiftTab = 15;
}  // namespace scan

class KeyDecoder {
public:
    static constexpr double EscTimeout = 0.05;

    // `utf8`: the terminal sends UTF-8, which is taken back to code page 437.
    explicit KeyDecoder(bool utf8 = false);

    // A further sequence for a key text; it wins over a known one with the same bytes.
    void AddSequence(const std::string& bytes, const std::string& keyText);

    void Feed(std::string_view bytes, double now);
    // The next complete key text, or "" when none is complete at `now`.
    std::string Next(double now);
    bool HasKey(double now) const;
    // When the incomplete sequence at the front is settled by the time-out (infinity if none).
    double Deadline() const;

private:
    enum class Outcome { Key, Skip, NeedMore };
    struct Decoded {
        Outcome outcome;
        std::size_t length = 0;
        std::string key;
    };
    Decoded DecodeFront(std::string_view bytes, bool timedOut) const;
    Decoded DecodeEscape(std::string_view bytes, bool timedOut) const;
    Decoded DecodeUtf8(std::string_view bytes, bool timedOut) const;
    Decoded DecodeCsi(std::string_view bytes, bool timedOut) const;
    const std::string* Lookup(std::string_view bytes) const;
    bool TimedOut(double now) const { return now - lastFeed_ >= EscTimeout; }

    bool utf8_;
    std::vector<std::pair<std::string, std::string>> sequences_;
    std::string pending_;
    double lastFeed_ = 0.0;
};

}  // namespace vtl
