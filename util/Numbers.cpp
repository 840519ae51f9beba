/*
 * Turns numbers into text and text into numbers. A value to be printed first becomes a Decimal:
 * reals are rounded there to the digits of their kind, integers stay exact. FormatPicture then
 * lays those digits into a picture field, while RealText writes reals in plain or exponent form.
 * Reading goes the other way: ParseNumber skips leading blanks and hands the rest to ParseRadix or
 * ParseDecimal. The functions share no state, so they can be called in any order.
 */
#include "util/Numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace vtl {

namespace {

constexpr int SinglePrecision = 7;
constexpr int DoublePrecision = 16;

// A number as its decimal digits: magnitude = digits x 10^exponent. Zero is "0".
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int exponent = 0;
};

// Adds one unit of the last digit; returns true when the carry ran out of the front.
bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// Decimal form of a real at the precision of its kind: rounded to `precision` significant
// digits, a first dropped digit of 5 or more rounding up, trailing zeros dropped.
//
// The rounding must see the exact binary value. A print with 30 more digits (correctly rounded
// by the C library) decides it the same way unless that print sits exactly on a halfway point
// ("5" and only zeros after the kept digits); only then is the exact expansion printed in full.
Decimal DecimalOfReal(double value, int precision) {
    Decimal d;
    double magnitude = std::fabs(value);
    // Infinities and NaN leave here as an unsigned zero, so a picture shows them as 0; RealText
    // tests the value itself to tell them apart.
    if (magnitude == 0.0 || !std::isfinite(magnitude)) return d;
    d.negative = value < 0;
    std::string digits;
    std::string buffer;
    int firstPower = 0;
    for (int printed : {precision + 30, 1100}) {
        buffer.assign(printed + 16, '\0');
        int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", printed, magnitude);
        buffer.resize(length);
        digits.assign(1, buffer[0]);
        digits.append(buffer, 2, printed);
        firstPower = std::atoi(buffer.c_str() + 2 + printed + 1);
        bool halfway = digits[precision] == '5' &&
                       digits.find_first_not_of('0', precision + 1) == std::string::npos;
        if (!halfway) break;
    }
    bool roundUp = digits[precision] >= '5';
    digits.resize(precision);
    // At precision 7, "9999999" followed by a 6 becomes "10000000"; its first digit is worth ten
    // times as much, hence the raised power.
    if (roundUp && IncrementDigits(digits)) ++firstPower;
    digits.erase(digits.find_last_not_of('0') + 1);
    // The exponent belongs to the last kept digit: 1234.5 has first power 3 and digits "12345",
    // giving 3 - 4 = -1.
    d.exponent = firstPower - static_cast<int>(digits.size() - 1);
    d.digits = digits;
    return d;
}

Decimal DecimalOfInteger(long long value) {
    Decimal d;
    d.negative = value < 0;
    // Subtracting as unsigned also gives the magnitude of the lowest long long, which a signed
    // negation could not hold.
    unsigned long long magnitude = d.negative ? 0ULL - static_cast<unsigned long long>(value)
                                              : static_cast<unsigned long long>(value);
    d.digits = std::to_string(magnitude);
    return d;
}

// round(|v| x 10^decimals), halves away from zero on the decimal digits, as a digit string.
std::string ScaledDigits(const Decimal& d, int decimals) {
    if (d.digits == "0") return "0";
    int shift = d.exponent + decimals;
    if (shift >= 0) return d.digits + std::string(shift, '0');
    int length = static_cast<int>(d.digits.size());
    int dropped = -shift;
    // Less than a tenth of the last place cannot round up. With `dropped` equal to `length` it
    // still can: 0.5 at no decimals keeps nothing, starts from "0" and becomes "1".
    if (dropped > length) return "0";
    std::string kept = d.digits.substr(0, length - dropped);
    if (kept.empty()) kept = "0";
    if (d.digits[length - dropped] >= '5') IncrementDigits(kept);
    kept.erase(0, std::min(kept.find_first_not_of('0'), kept.size() - 1));
    return kept;
}

struct PictureField {
    std::size_t start = 0;  // first character of the field, the "+" included
    std::size_t end = 0;    // one past the last
    int integerPlaces = 0;
    int decimals = 0;
    bool point = false;
    bool plus = false;
};

// Finds the first field only. A point belongs to it only with a "#" right after, so the full stop
// in "Rain ##." stays literal text.
bool FindField(const std::string& picture, PictureField& field) {
    std::size_t i = 0;
    for (; i < picture.size(); ++i) {
        if (picture[i] == '#') break;
        if (picture[i] == '.' && i + 1 < picture.size() && picture[i + 1] == '#') break;
    }
    if (i == picture.size()) return false;
    field.plus = i > 0 && picture[i - 1] == '+';
    field.start = field.plus ? i - 1 : i;
    while (i < picture.size() && picture[i] == '#') {
        ++field.integerPlaces;
        ++i;
    }
    if (i + 1 < picture.size() && picture[i] == '.' && picture[i + 1] == '#') {
        field.point = true;
        ++i;
        while (i < picture.size() && picture[i] == '#') {
            ++field.decimals;
            ++i;
        }
    }
    field.end = i;
    return true;
}

// Example: "##.#" with -12.34 scales to "123" and splits into "12" and ".3"; the minus needs a
// place too, 3 are more than the 2 there are, and the result is "%-12.3", wider than the field.
std::string FormatField(const PictureField& field, const Decimal& value) {
    std::string scaled = ScaledDigits(value, field.decimals);
    if (scaled.size() < static_cast<std::size_t>(field.decimals) + 1) {
        scaled.insert(0, field.decimals + 1 - scaled.size(), '0');
    }
    std::string integerPart = scaled.substr(0, scaled.size() - field.decimals);
    std::string fraction = field.point ? "." + scaled.substr(integerPart.size()) : "";
    bool negative = value.negative && value.digits != "0";
    std::string sign = negative ? "-" : (field.plus ? "+" : "");

    // A lone zero needs no place. It is written only if the sign leaves room: -0.5 gives "-0.5" in
    // "##.#" but "-.5" in "#.#".
    int integerDigits = integerPart == "0" ? 0 : static_cast<int>(integerPart.size());
    int signPlaces = negative && !field.plus ? 1 : 0;
    if (integerDigits + signPlaces > field.integerPlaces) {
        return "%" + sign + integerPart + fraction;
    }
    std::string body = sign;
    if (integerDigits > 0) {
        body += integerPart;
    } else if (signPlaces < field.integerPlaces) {
        body += "0";
    }
    body += fraction;
    std::size_t width =
        field.integerPlaces + (field.point ? 1 + field.decimals : 0) + (field.plus ? 1 : 0);
    if (body.size() < width) body.insert(0, width - body.size(), ' ');
    return body;
}

std::string FormatDecimal(const std::string& picture, const Decimal& value) {
    PictureField field;
    if (!FindField(picture, field)) return picture;  // nothing to fill in
    return picture.substr(0, field.start) + FormatField(field, value) + picture.substr(field.end);
}

std::string RealText(double value, int precision, char exponentLetter) {
    Decimal d = DecimalOfReal(value, precision);
    if (!std::isfinite(value)) return std::isnan(value) ? " NaN" : (value < 0 ? "-INF" : " INF");
    if (d.digits == "0") return " 0";
    std::string text = d.negative ? "-" : " ";
    int n = static_cast<int>(d.digits.size());
    int k = d.exponent;
    // Plain form needs both the last digit's power and the count of integer digits within the
    // precision. As floats, 0.05 gives " .05", 0.01234567 has exponent -8 and gives "
    // 1.234567E-02", and 1e7 would need 8 integer digits and gives " 1E+07".
    if (k >= -precision && k <= precision && n + k <= precision) {
        if (k >= 0) {
            text += d.digits + std::string(k, '0');
        } else if (n + k > 0) {
            text += d.digits.substr(0, n + k) + "." + d.digits.substr(n + k);
        } else {
            text += "." + std::string(-(n + k), '0') + d.digits;
        }
        return text;
    }
    text += d.digits[0];
    if (n > 1) text += "." + d.digits.substr(1);
    int power = k + n - 1;
    text += exponentLetter;
    text += power < 0 ? '-' : '+';
    std::string powerDigits = std::to_string(std::abs(power));
    if (powerDigits.size() < 2) powerDigits.insert(0, "0");
    return text + powerDigits;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsInnerSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Stops at the first character that is no digit of the base. Values that stay within 16 bits are
// read as signed 16-bit numbers, so hex "FFFF" gives -1 while "10000" gives 65536.
double ParseRadix(std::string_view text, int base) {
    unsigned long long value = 0;
    bool any = false;
    bool beyond16Bits = false;
    for (char c : text) {
        int digit = DigitValue(c);
        if (digit >= base) break;
        any = true;
        value = value * base + digit;
        // Remembered apart from the value, since the mask below can bring a long number back under
        // 16 bits.
        if (value > 0xFFFF) beyond16Bits = true;
        value &= 0xFFFFFFFFULL;  // a too long number keeps its low 32 bits
    }
    if (!any) return 0;
    if (!beyond16Bits) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Collects the accepted characters in `clean`, without inner blanks, for strtod: "1 2.5" reads as
// 12.5. The first character that does not fit ends the number, as the second point in "1.2.3"
// does.
double ParseDecimal(std::string_view text) {
    std::size_t i = 0;
    std::string clean;
    auto skipInner = [&] {
        while (i < text.size() && IsInnerSpace(text[i])) ++i;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        clean += text[i++];
        skipInner();
    }
    bool anyDigit = false;
    bool point = false;
    while (i < text.size()) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
        } else if (c != '.' || point) {
            break;
        } else {
            point = true;
        }
        clean += c;
        ++i;
        skipInner();
    }
    if (!anyDigit) return 0;
    if (i < text.size() && (Upper(text[i]) == 'E' || Upper(text[i]) == 'D')) {
        ++i;
        skipInner();
        std::string exponent = "e";
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponent += text[i++];
            skipInner();
        }
        bool anyExponentDigit = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            exponent += text[i++];
            anyExponentDigit = true;
            skipInner();
        }
        // Added only when it has digits, so "5E" reads as 5. The letter is "e" even for a "D" in
        // the text, which strtod would not take.
        if (anyExponentDigit) clean += exponent;
    }
    return std::strtod(clean.c_str(), nullptr);
}

}  // namespace

std::string FormatPicture(const std::string& picture, float value) {
    return FormatDecimal(picture, DecimalOfReal(value, SinglePrecision));
}

std::string FormatPicture(const std::string& picture, double value) {
    return FormatDecimal(picture, DecimalOfReal(value, DoublePrecision));
}

std::string FormatPictureInteger(const std::string& picture, long long value) {
    return FormatDecimal(picture, DecimalOfInteger(value));
}

std::string NumberText(float value) { return RealText(value, SinglePrecision, 'E'); }

std::string NumberText(double value) { return RealText(value, DoublePrecision, 'D'); }

std::string IntegerText(long long value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string HexText(std::int16_t value) {
    char buffer[8];
    // Without the 16-bit step a negative value would be sign-extended: -1 gives "FFFF", not
    // "FFFFFFFF".
    std::snprintf(buffer, sizeof buffer, "%X",
                  static_cast<unsigned>(static_cast<std::uint16_t>(value)));
    return buffer;
}

std::string HexTextLong(std::int32_t value) {
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<std::uint32_t>(value));
    return buffer;
}

double ParseNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    std::string_view rest(text);
    rest.remove_prefix(i);
    if (!rest.empty() && rest[0] == '&') {
        if (rest.size() > 1 && Upper(rest[1]) == 'H') return ParseRadix(rest.substr(2), 16);
        if (rest.size() > 1 && Upper(rest[1]) == 'O') return ParseRadix(rest.substr(2), 8);
        return ParseRadix(rest.substr(1), 8);
    }
    return ParseDecimal(rest);
}

long long RoundToInteger(double value) {
    if (std::isnan(value)) return 0;
    double rounded = std::round(value);
    // std::round takes halves away from zero; rounding half the value lands on the even neighbour:
    // 2.5 gives 2 x round(1.25) = 2, 3.5 gives 2 x round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2.0 * std::round(value / 2.0);
    // Out-of-range values never occur with the system's numbers; keep them defined.
    if (rounded >= 9.2e18) return std::numeric_limits<long long>::max();
    if (rounded <= -9.2e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(rounded);
}

double FloorOf(double value) { return std::floor(value); }

double TruncOf(double value) { return std::trunc(value); }

int FtoC(int fahrenheit) {
    int t = fahrenheit - 32;
    if (t >= 0) {
        int q = (t * 5) / 9;
        return (t * 5) % 9 >= 5 ? q + 1 : q;
    }
    // Below freezing the division runs on the positive value, so both sides round alike: 0 degrees
    // has t = -32, 160 / 9 = 17 remainder 7, giving -18. An exact half cannot occur with ninths,
    // so 5 or more is past it.
    int q = -((-5 * t) / 9);
    return (-5 * t) % 9 >= 5 ? q - 1 : q;
}

}  // namespace vtl
