/*
 * Checks position and number texts by form and range without changing them; the latitude and
 * longitude tests share one routine that differs only in degree digits, limit and hemisphere
 * letters.
 */
#include "config/SettingTexts.h"

namespace vtl {
namespace {

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsPositionText(const std::string& text, std::size_t degreeDigits, int maxDegrees,
                    char ending1, char ending2) {
    // The exact length comes first, so the fixed offsets below stay inside the text: 2 + 6 = 8 for
    // "4530.25N".
    if (text.size() != degreeDigits + 6) return false;
    if (text.back() != ending1 && text.back() != ending2) return false;
    const std::string degrees = text.substr(0, degreeDigits);
    const std::string minutes = text.substr(degreeDigits, 2);
    const std::string hundredths = text.substr(degreeDigits + 3, 2);
    if (!AllDigits(degrees) || !AllDigits(minutes) || !AllDigits(hundredths) ||
        text[degreeDigits + 2] != '.') {
        return false;
    }
    const int d = std::stoi(degrees), m = std::stoi(minutes), h = std::stoi(hundredths);
    // The limit itself passes only with zero minutes: "9000.00N" is accepted, "9000.01N" and
    // "8960.00N" are not.
    return m < 60 && (d < maxDegrees || (d == maxDegrees && m == 0 && h == 0));
}

}  // namespace

bool IsLatitudeText(const std::string& text) { return IsPositionText(text, 2, 90, 'N', 'S'); }

bool IsLongitudeText(const std::string& text) { return IsPositionText(text, 3, 180, 'W', 'E'); }

bool IsNumberText(const std::string& text) {
    std::size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
    std::size_t point = text.find('.', i);
    std::string whole = text.substr(i, point == std::string::npos ? std::string::npos : point - i);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // Digits are needed on at least one side of the point: "5." and ".5" pass; "", "-", "." and
    // "1.2.3" fail.
    return (AllDigits(whole) && (fraction.empty() || AllDigits(fraction))) ||
           (whole.empty() && AllDigits(fraction));
}

}  // namespace vtl
