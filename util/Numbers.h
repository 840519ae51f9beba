// Number kinds and their texts. A value keeps its kind: integers are exact, float is the
// single real (7 significant digits), double the double real (16 significant digits).
#pragma once

#include <concepts>
#include <cstdint>
#include <string>

namespace vtl {

// Fixed-width numeric field inside literal text ("###.#", "+#.##", "Inside: ###").
std::string FormatPicture(const std::string& picture, float value);
std::string FormatPicture(const std::string& picture, double value);
std::string FormatPictureInteger(const std::string& picture, long long value);
template <std::integral T>
std::string FormatPicture(const std::string& picture, T value) {
    return FormatPictureInteger(picture, static_cast<long long>(value));
}

// Value text: sign character (blank or "-") and digits; reals in plain or exponent form.
std::string NumberText(float value);
std::string NumberText(double value);
std::string IntegerText(long long value);
template <std::integral T>
std::string NumberText(T value) {
    return IntegerText(static_cast<long long>(value));
}

// Upper-case hexadecimal of the 16-bit pattern of an integer / 32-bit pattern of a long.
std::string HexText(std::int16_t value);
std::string HexTextLong(std::int32_t value);

// Reads a number from the start of a text ("&H" hex, "&O" octal, decimal with inner blanks
// skipped); unreadable text gives 0. Never fails.
double ParseNumber(const std::string& text);

// Nearest whole number, halves to the even neighbour.
long long RoundToInteger(double value);
double FloorOf(double value);
double TruncOf(double value);

// Whole degrees Fahrenheit to whole degrees Celsius, rounded to nearest.
int FtoC(int fahrenheit);

}  // namespace vtl
