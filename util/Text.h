// Text primitives with the program's edge rules. Texts are byte strings in code page 437;
// positions count from 1. Invalid arguments raise error 5.
#pragma once

#include <climits>
#include <string>

namespace vtl {

std::string TextHead(const std::string& text, int count);
std::string TextTail(const std::string& text, int count);
std::string TextSlice(const std::string& text, int start, int count = INT_MAX);
std::string OverwriteText(const std::string& target, int start, int count, const std::string& source);
int TextFind(int start, const std::string& text, const std::string& pattern);
int TextFind(const std::string& text, const std::string& pattern);
std::string Blanks(int count);
std::string RepeatChar(int count, const std::string& character);
std::string CharText(int code);
int CharCode(const std::string& text);
std::string UpperText(std::string text);

// Key text of one or two characters (0 + scan code for extended keys) as a 16-bit code.
int KeyCode(const std::string& keyText);

// Removes every occurrence of the first character of `character`; returns the new length.
int RemoveChar(std::string& text, const std::string& character);

namespace kind {
inline constexpr int Letters = 1;
inline constexpr int Digits = 2;
inline constexpr int OtherPrintable = 4;
inline constexpr int Control = 8;
inline constexpr int High = 16;
inline constexpr int Blank = 32;
}  // namespace kind
// Position of the first character whose kind bit is set in `kinds`, 0 if none.
int FirstOfKind(const std::string& text, int kinds);

}  // namespace vtl
