// Code page 437 glyphs for the terminal: every byte, control codes included, is shown as the
// character a PC screen would show, never sent raw.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vtl {

char32_t Cp437ToUnicode(std::uint8_t code);
// A printable ASCII look-alike (32-126) for terminals without UTF-8.
char Cp437ToAscii(std::uint8_t code);
// The code page 437 byte showing `ch`, or -1 when there is none. Control glyphs are not
// offered: typed text never turns into control codes this way.
int UnicodeToCp437(char32_t ch);

void AppendUtf8(std::string& out, char32_t ch);
// Glyph text of code page 437 bytes, in UTF-8 or in the ASCII look-alikes.
std::string Cp437ToTerminalText(std::string_view bytes, bool utf8);
// UTF-8 input as code page 437 bytes; characters without a glyph become '?'.
std::string Utf8ToCp437(std::string_view text);

}  // namespace vtl
