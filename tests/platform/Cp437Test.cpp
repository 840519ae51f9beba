/*
 * Checks the tables between code page 437 and Unicode in both directions, and the text made from
 * them for terminals with and without UTF-8. Codes below 32 count as pictures here, not as
 * controls, so no byte of program text can steer the terminal.
 */
#include "platform/Cp437.h"

#include <gtest/gtest.h>

namespace vtl {
namespace {

TEST(Cp437, GlyphsOfControlAndGraphicCodes) {
    const struct {
        int code;
        char32_t glyph;
    } cases[] = {{0, U' '},        {1, U'\u263A'},   {7, U'\u2022'},   {13, U'\u266A'},
                 {27, U'\u2190'},  {65, U'A'},       {127, U'\u2302'}, {130, U'\u00E9'},
                 {179, U'\u2502'}, {196, U'\u2500'}, {218, U'\u250C'}, {219, U'\u2588'},
                 {248, U'\u00B0'}, {255, U'\u00A0'}};
    for (const auto& c : cases) {
        EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.glyph) << "code " << c.code;
    }
}

// Only the upper half is checked for the way back: code 0 shows as a space, the same glyph as code
// 32, so the low codes cannot all be told apart.
TEST(Cp437, EveryHighGlyphMapsBackToItsCode) {
    for (int code = 128; code < 256; ++code) {
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code))), code);
    }
}

TEST(Cp437, AsciiLookAlikesAreAllPrintable) {
    for (int code = 0; code < 256; ++code) {
        const char c = Cp437ToAscii(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(c >= 32 && c < 127) << "code " << code << " gives " << static_cast<int>(c);
    }
    const std::string frame = "\xc9\xcd\xbb\xba\xc4\xb3\xdb\xf8\x82";
    EXPECT_EQ(Cp437ToTerminalText(frame, false), "+=+|-|#oe");
}

TEST(Cp437, TerminalTextCarriesNoControlBytes) {
    std::string all;
    for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
    for (bool utf8 : {true, false}) {
        // The bytes are taken as unsigned, or UTF-8 bytes from 128 up could be negative and count
        // as controls.
        for (unsigned char c : Cp437ToTerminalText(all, utf8)) {
            EXPECT_FALSE(c < 32 || c == 127) << "utf8 " << utf8 << " byte " << static_cast<int>(c);
        }
    }
    EXPECT_EQ(Cp437ToTerminalText("\x01\xdb", true), "\u263A\u2588");
}

TEST(Cp437, Utf8InputToCodePage437) {
    EXPECT_EQ(Utf8ToCp437("25\u00B0C \u00E9t\u00E9"),
              "25\xf8"
              "C \x82t\x82");
    // The euro sign has no code here and gives one question mark for its three bytes; the stray
    // \xff gives the other.
    EXPECT_EQ(Utf8ToCp437("\u20AC\xff"), "??");
}

}  // namespace
}  // namespace vtl
